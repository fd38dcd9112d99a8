#include "diagnostics/CropImage.h"

#include <algorithm>

#include "diagnostics/GetReadableTexture.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/file_write.h"
#include "platform/engine/object.h"

void CropImage::update() {
    // Went down in this frame: holding the key crops once.
    if (engine().input().key_down("A")) Crop();
}

std::filesystem::path CropImage::OutputPath(const std::filesystem::path& data_folder) {
    return data_folder / "Rallyfield" / "Texture" / "NewScreen.png";
}

void CropImage::Crop() {
    if (!t) {
        rf::log_error("CropImage on " + object().path() + " has no texture (t) to crop");
        return;
    }
    rf::log_line("w " + std::to_string(t->width) + " h " + std::to_string(t->height));
    bool copied = false;
    const rf::Texture readable = GetReadableTexture::GetTexture(engine().render_targets(), *t, &copied);
    rf::log_line("w " + std::to_string(readable.width) + " h " + std::to_string(readable.height));
    const auto path = OutputPath(engine().app().data_folder);
    // A blank copy or an empty square is no picture of the texture: a picture written before stays.
    if (!copied || readable.width <= 0 || readable.height <= 0) {
        rf::log_error("Nothing written to " + path.string() + ": the texture '" + t->name +
                      "' could not be read; the file there is kept as it was");
        return;
    }

    // The odd pixel of an uneven margin stays on the far side from the first row and column.
    const int side = std::min(readable.width, readable.height);
    const int x = (readable.width - side) / 2;
    const int y = (readable.height - side) / 2;
    const rf::Texture square = readable.crop(x, y, side, side);
    rf::log_line("c " + std::to_string((long long)square.width * square.height));

    const auto png = rf::encode_png(square, rf::PngChannels::Rgb);
    if (png.empty()) {
        rf::log_error("Could not write " + path.string() + ": the " + std::to_string(side) + " x " +
                      std::to_string(side) + " square could not be encoded");
        return;
    }
    if (const auto written = rf::write_file_atomically(path, png); !written.ok)
        rf::log_error("Could not write " + path.string() + ": " + written.problem);
}
