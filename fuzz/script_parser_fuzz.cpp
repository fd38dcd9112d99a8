// The driver's script parser takes any bytes: it either accepts the script or names a line,
// and every command it accepts has the shape the runner relies on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/host/script_driver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<rf::ScriptCommand> commands;
    rf::ScriptResult result;
    const bool ok = rf::parse_script(in, commands, result);
    if (ok != result.ok) std::abort();
    if (!ok && (result.line < 1 || result.message.rfind("line " + std::to_string(result.line) + ":", 0) != 0))
        std::abort();
    int previous = 0;
    for (const rf::ScriptCommand& command : commands) {
        if (command.verb.empty() || command.verb[0] == '#' || command.line <= previous) std::abort();
        previous = command.line;
    }
    return 0;
}
