#pragma once
// A local server and a refused port for each test, and addresses written against them:
// "{server}" and "{unused}" in an address stand for their origins.
#include <gtest/gtest.h>

#include <string>

#include "net/local_http_server.h"
#include "net/unused_port.h"
#include "platform/base/log.h"

namespace rf::test {

class NetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server_.started());
        ASSERT_TRUE(unused_.valid());
        log_take();
    }

    std::string address(std::string pattern) const {
        replace(pattern, "{server}", server_.origin());
        replace(pattern, "{unused}", unused_.origin());
        return pattern;
    }

private:
    static void replace(std::string& text, const std::string& from, const std::string& to) {
        if (const auto at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
    }

    LocalHttpServer server_;
    UnusedPort unused_;
};

template <class Case>
class NetCaseTest : public NetTest, public ::testing::WithParamInterface<Case> {};

/// Names table cases after their `name` field.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return info.param.name;
    }
};

}  // namespace rf::test
