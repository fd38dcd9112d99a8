/*
 * Builds the profile path from the environment, treating an empty variable as unset and ending at
 * the temporary folder; it creates nothing.
 */
#include <cstdlib>

#include "platform/engine/app_services.h"

namespace rf {

std::filesystem::path player_data_folder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "rallyfield";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "rallyfield";
    return std::filesystem::temp_directory_path() / "rallyfield";
}

}  // namespace rf
