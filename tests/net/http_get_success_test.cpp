// A GET that succeeds hands back the whole body and its status, and logs nothing.
#include <gtest/gtest.h>

#include <ostream>

#include "net/net_fixture.h"
#include "net/poll_until_done.h"
#include "platform/net/http_get.h"

namespace rf::test {
namespace {

// One row of the table: `url` is an address pattern that `address()` completes with the server's
// origin, so rows can be built before any server has a port.
struct SuccessCase {
    const char* name;
    const char* url;
    std::size_t cap;
    long status;
    std::string body;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name where
// it would otherwise dump the struct's bytes.
void PrintTo(const SuccessCase& c, std::ostream* out) { *out << c.name; }

using HttpGetSuccess = NetCaseTest<SuccessCase>;

TEST_P(HttpGetSuccess, ReturnsTheBody) {
    const SuccessCase& c = GetParam();
    HttpGet get(address(c.url), HttpOptions{.timeout_seconds = 5, .body_cap_bytes = c.cap});
    ASSERT_TRUE(poll_until_done(get));
    EXPECT_TRUE(get.done());
    EXPECT_TRUE(get.ok()) << get.error();
    EXPECT_EQ(get.status(), c.status);
    EXPECT_EQ(get.body(), c.body);
    EXPECT_EQ(get.error(), "");
    EXPECT_TRUE(log_take().empty());
}

// The redirect row expects 200, the status of the final reply and not the 302 before it. The
// 16-byte body under a cap of 16 pins the cap as inclusive.
INSTANTIATE_TEST_SUITE_P(
    Replies, HttpGetSuccess,
    ::testing::Values(SuccessCase{"Text", "{server}/hello", 1024, 200, LocalHttpServer::hello_body},
                      SuccessCase{"FollowsARedirect", "{server}/redirect", 1024, 200, LocalHttpServer::hello_body},
                      SuccessCase{"BodyExactlyAtTheCap", "{server}/sized/16", 16, 200, std::string(16, 'x')},
                      SuccessCase{"NoContent", "{server}/empty", 1024, 204, ""}),
    CaseName{});

}  // namespace
}  // namespace rf::test
