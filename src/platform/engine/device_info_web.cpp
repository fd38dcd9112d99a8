#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/engine/app_services.h"

namespace rf {
namespace {

/// A string the page computes, copied out of the browser's heap copy.
std::string text_from_page(char* text) {
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

// The platform the browser reports ("Linux x86_64", "iPhone", "Win32"); a page is told nothing
// about the processor's model.
EM_JS(char*, browser_platform_name, (), {
    function rallyCString(value) { var size = lengthBytesUTF8(value) + 1, text = _malloc(size); stringToUTF8(value, text, size); return text; }
    var name = (typeof navigator !== 'undefined' && navigator.platform) ? navigator.platform : "";
    if (!name) return 0;
    var size = lengthBytesUTF8(name) + 1, text = _malloc(size);
    stringToUTF8(name, text, size);
    return text;
});

}  // namespace

DeviceInfo read_device_info() {
    DeviceInfo info;
    const std::string platform = text_from_page(browser_platform_name());
    info.processor_type = platform.empty() ? "unknown" : platform;
    info.processor_count = std::max(1, EM_ASM_INT({
        return (typeof navigator !== 'undefined' && navigator.hardwareConcurrency) ? navigator.hardwareConcurrency : 1;
    }));
    // Chrome rounds the memory it admits to a power of two and at most 8 GB; others say nothing.
    info.system_memory_mb = EM_ASM_INT({
        return (typeof navigator !== 'undefined' && navigator.deviceMemory) ? Math.round(navigator.deviceMemory * 1024) : 0;
    });
    // A phone's or a tablet's browser says its main pointer is coarse; under node there is none.
    info.touch_screen = EM_ASM_INT({
        return (typeof matchMedia === 'function' && matchMedia('(pointer: coarse)').matches) ? 1 : 0;
    }) != 0;
    return info;
}

}  // namespace rf
