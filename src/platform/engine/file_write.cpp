// The steps every platform shares: a temporary file beside the target, written whole and
// synced, then renamed over it. What follows the rename is the platform's (file_write_settle.h).
#include "platform/engine/file_write.h"
#include "platform/engine/file_write_settle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace rf {
namespace {

std::string reason(int error) { return std::strerror(error); }

/// Writes everything, resuming after interruptions and partial writes.
bool write_all(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // After a partial write the rest is tried again: of 10 bytes with 4 taken, 6 remain. An
        // empty buffer skips the loop and succeeds.
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

}  // namespace

FileWriteResult write_file_atomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return {false, "cannot create the folder " + folder.string() + ": " + ec.message()};

    std::string temporary = path.string() + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return {false, reason(errno)};
    const bool written = write_all(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    const int write_error = errno;
    // mkstemp makes the file private; a picture is as readable as any other file the user makes.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    if (::close(fd) != 0 && written) {
        const int close_error = errno;
        ::unlink(temporary.c_str());
        return {false, reason(close_error)};
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return {false, reason(write_error)};
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int rename_error = errno;
        ::unlink(temporary.c_str());
        return {false, reason(rename_error)};
    }
    settle_replaced_file(folder, path);
    return {true, {}};
}

}  // namespace rf
