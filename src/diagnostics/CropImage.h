#pragma once
// A development aid: pressing A writes the largest centred square of texture `t` as a 24-bit
// PNG to the data folder's "Rallyfield/Texture/NewScreen.png", logging the sizes on the way.
#include <filesystem>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/texture.h"

class CropImage : public rf::Component {
public:
    std::shared_ptr<const rf::Texture> t;

    void update() override;

    /// Where the square goes under `data_folder`.
    static std::filesystem::path OutputPath(const std::filesystem::path& data_folder);

private:
    void Crop();
};
