#pragma once
// Drives a GET the way the frame loop does, a poll every few milliseconds.
#include <chrono>
#include <thread>

#include "platform/net/http_get.h"

namespace rf::test {

/// Polls until `get` is done; gives up after `guard_seconds` of wall time so that a transfer
/// that never ends fails its test instead of stalling the suite. Returns done().
inline bool poll_until_done(HttpGet& get, double guard_seconds = 5) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(guard_seconds);
    while (!get.poll()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace rf::test
