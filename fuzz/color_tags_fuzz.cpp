// Colour tags in any text: parsing never fails, and the runs hold exactly the text that
// stripping the tags leaves, so nothing the player should see is lost or invented.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/engine/color.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string joined;
    for (const rf::TextRun& run : rf::parse_color_tags(text, rf::Color::white())) joined += run.text;
    if (joined != rf::strip_color_tags(text)) std::abort();
    if (joined.size() > text.size()) std::abort();
    rf::Color colour;
    if (rf::parse_hex_color(text, colour) && rf::parse_hex_color(rf::to_hex(colour), colour) == false) std::abort();
    return 0;
}
