#include "platform/store/move_aside.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <string>
#include <string_view>

namespace rf {
namespace {

constexpr std::array<std::string_view, 3> side_file_suffixes = {"-journal", "-wal", "-shm"};
// Far more damaged copies than any player will collect; past this something else is wrong.
constexpr int max_attempts = 10000;

std::filesystem::path with_suffix(const std::filesystem::path& path, std::string_view suffix) {
    return std::filesystem::path(path.native() + std::string(suffix));
}

bool name_taken(const std::filesystem::path& path) {
    std::error_code ignored;
    // symlink_status: a dangling link still occupies the name.
    return std::filesystem::symlink_status(path, ignored).type() != std::filesystem::file_type::not_found;
}

bool all_names_free(const std::filesystem::path& target) {
    if (name_taken(target)) return false;
    for (auto suffix : side_file_suffixes) {
        if (name_taken(with_suffix(target, suffix))) return false;
    }
    return true;
}

}  // namespace

std::filesystem::path beside(const std::filesystem::path& path, const char* suffix) {
    return with_suffix(path, suffix);
}

bool sync_to_disk(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

std::filesystem::path move_aside(const std::filesystem::path& path, std::error_code& error) {
    error.clear();
    std::filesystem::path target;
    for (int n = 1; target.empty(); ++n) {
        if (n > max_attempts) {
            error = std::make_error_code(std::errc::file_exists);
            return {};
        }
        auto candidate = with_suffix(path, ".corrupt-" + std::to_string(n));
        if (all_names_free(candidate)) target = candidate;
    }
    std::filesystem::rename(path, target, error);
    if (error) return {};
    for (auto suffix : side_file_suffixes) {
        auto side = with_suffix(path, suffix);
        if (!name_taken(side)) continue;
        // The main file has moved already; a side file that stays behind is harmless to a fresh,
        // empty database (SQLite drops a journal that belongs to an empty file).
        std::error_code ignored;
        std::filesystem::rename(side, with_suffix(target, suffix), ignored);
    }
    return target;
}

}  // namespace rf
