#include "platform/engine/app_services.h"

namespace rf {

// The page mounts its persistent browser storage here before the game starts (the web shell);
// in node, without a page, it is a folder of the in-memory file system.
std::filesystem::path player_data_folder() { return "/rallyfield"; }

}  // namespace rf
