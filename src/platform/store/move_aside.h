#pragma once
// Moving a damaged database out of the way, so the game can start a fresh one in its place
// while the old bytes stay on disk for anyone who wants to look at them.
#include <filesystem>
#include <system_error>

namespace rf {

/// Renames `path` (a file or a folder) to path + ".corrupt-N", N the first number from 1 for
/// which that name and its SQLite side files are all free. Side files beside `path` ("-journal",
/// "-wal", "-shm") move with it, so a journal stays with the file it can complete and never sits
/// beside the fresh database.
/// Returns the new path, or an empty path with `error` set when the rename failed.
std::filesystem::path move_aside(const std::filesystem::path& path, std::error_code& error);

/// path + suffix, for the side files and the copies beside a database.
std::filesystem::path beside(const std::filesystem::path& path, const char* suffix);

/// Asks the system to put the file's bytes, or a folder's entries (a rename, a new name), on the
/// disk before it returns; false when it could not.
bool sync_to_disk(const std::filesystem::path& path);

}  // namespace rf
