#include "platform/engine/file_write_settle.h"

#include <fcntl.h>
#include <unistd.h>

namespace rf {

// The rename itself reaches the disk with the folder's entry.
void settle_replaced_file(const std::filesystem::path& folder, const std::filesystem::path&) {
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace rf
