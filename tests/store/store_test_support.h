#pragma once
// Shared by the store's tests: a temporary folder per test, the error lines the store logged,
// file helpers, and running part of a test in a second process.
#include <gtest/gtest.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/log.h"

namespace rf::test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rally-store-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Error lines logged since the last call.
inline std::vector<std::string> take_error_lines() {
    std::vector<std::string> errors;
    for (const LogLine& line : log_take()) {
        if (line.error) errors.push_back(line.text);
    }
    return errors;
}

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// Runs `body` in a forked child process and returns its exit code (-1 if it was killed by a
/// signal). The child leaves with _exit, as a killed game would: no destructors, no atexit.
inline int run_in_child_process(const std::function<int()>& body) {
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        int code = 99;
        try {
            code = body();
        } catch (...) {
        }
        _exit(code);
    }
    if (child < 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// A temporary folder, with the log quiet and empty at the start of each test.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.path().empty()) << "no temporary folder";
        log_set_echo(false);
        log_take();
    }
    const std::filesystem::path& folder() const { return folder_.path(); }
    std::filesystem::path store_path() const { return folder_.path() / "store.db"; }

private:
    TempFolder folder_;
};

}  // namespace rf::test
