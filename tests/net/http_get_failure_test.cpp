// Every way a GET can fail completes with an empty body, a reason, and exactly one error line
// naming the address and the reason.
#include <gtest/gtest.h>

#include <ostream>

#include "net/net_fixture.h"
#include "net/poll_until_done.h"
#include "platform/net/http_get.h"

namespace rf::test {
namespace {

// One failing GET and what it must report. The url may hold {server} or {unused}, which address()
// replaces before the request is made.
struct FailureCase {
    const char* name;
    const char* url;
    HttpOptions options;
    // The status is 0 when no HTTP reply arrived. A reply that fails later keeps its code, such as
    // 200 for a body over the cap or 302 for a redirect that is refused.
    long status;
    // This is matched as a part of the error text, so a row can give just the stable words, as
    // "timed out" does.
    const char* reason;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name;
// otherwise it would dump the struct's raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

constexpr HttpOptions usual{.timeout_seconds = 3, .body_cap_bytes = 1024};

using HttpGetFailure = NetCaseTest<FailureCase>;

TEST_P(HttpGetFailure, CompletesEmptyWithOneLogLine) {
    const FailureCase& c = GetParam();
    // The expanded address is kept because the log line must contain it as requested, not the
    // placeholder form in the table.
    const std::string url = address(c.url);
    HttpGet get(url, c.options);
    ASSERT_TRUE(poll_until_done(get));
    EXPECT_TRUE(get.done());
    EXPECT_FALSE(get.ok());
    EXPECT_EQ(get.body(), "");
    EXPECT_EQ(get.status(), c.status);
    EXPECT_NE(get.error().find(c.reason), std::string::npos) << get.error();

    // Taking the lines also empties the log, so the second log_take below sees only what the extra
    // poll wrote.
    const auto lines = log_take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].error);
    EXPECT_NE(lines[0].text.find(url), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find(get.error()), std::string::npos) << lines[0].text;

    // A finished GET stays finished and says nothing more.
    EXPECT_TRUE(get.poll());
    EXPECT_FALSE(get.ok());
    EXPECT_TRUE(log_take().empty());
}

// These rows get past the address check and fail while connecting or on the reply. The cap is
// exact: 17 declared bytes exceed 16, and a cap of 0 refuses any non-empty body instead of meaning
// "no cap". A redirect to a file address is refused as well, so the scheme rule also holds after
// the first hop, though with its own wording.
INSTANTIATE_TEST_SUITE_P(
    Replies, HttpGetFailure,
    ::testing::Values(
        FailureCase{"NotFound", "{server}/missing", usual, 404, "HTTP status 404"},
        FailureCase{"ServerError", "{server}/broken", usual, 500, "HTTP status 500"},
        FailureCase{"NotModifiedIsNoSuccess", "{server}/unchanged", usual, 304, "HTTP status 304"},
        FailureCase{"SlowReplyTimesOut", "{server}/slow", {.timeout_seconds = 0.5, .body_cap_bytes = 1024}, 0,
                    "timed out after 0.5 s"},
        // A zero limit would read as "no limit" to the library and wait for ever.
        FailureCase{"ZeroTimeLimitStillEnds", "{server}/slow", {.timeout_seconds = 0, .body_cap_bytes = 1024}, 0,
                    "timed out"},
        FailureCase{"DeclaredLengthOverTheCap", "{server}/sized/17", {.timeout_seconds = 3, .body_cap_bytes = 16},
                    200, "body larger than 16 bytes"},
        // Ends only if the transfer is cut off as soon as the cap is passed.
        FailureCase{"EndlessBodyOverTheCap", "{server}/endless", {.timeout_seconds = 3, .body_cap_bytes = 4096},
                    200, "body larger than 4096 bytes"},
        FailureCase{"AnyBodyOverAZeroCap", "{server}/hello", {.timeout_seconds = 3, .body_cap_bytes = 0}, 200,
                    "body larger than 0 bytes"},
        FailureCase{"RedirectLoop", "{server}/loop", usual, 302, "too many redirects"},
        FailureCase{"RedirectToAFile", "{server}/to-file", usual, 302, "protocol not allowed"},
        FailureCase{"ConnectionRefused", "{unused}/hello", usual, 0, "could not connect"},
        FailureCase{"UnknownHost", "http://no-such-table.invalid/", usual, 0, "could not resolve the host"}),
    CaseName{});

// These addresses are turned down before any reply, hence status 0 throughout. A missing scheme is
// not filled in as http, and port 99999 lies above the largest port, 65535. Schemes are compared
// without regard to case, so FILE is refused just like file; that row leaves the scheme's name out
// of the expected reason.
INSTANTIATE_TEST_SUITE_P(
    Addresses, HttpGetFailure,
    ::testing::Values(FailureCase{"Empty", "", usual, 0, "malformed url"},
                      FailureCase{"NoScheme", "127.0.0.1/hello", usual, 0, "malformed url"},
                      FailureCase{"NoHost", "http://", usual, 0, "malformed url"},
                      FailureCase{"SpaceInHost", "http://no such table/", usual, 0, "malformed url"},
                      FailureCase{"PortOutOfRange", "http://127.0.0.1:99999/", usual, 0, "malformed url"},
                      FailureCase{"File", "file:///etc/hostname", usual, 0, "scheme not allowed: file"},
                      FailureCase{"FileInCapitals", "FILE:///etc/hostname", usual, 0, "scheme not allowed"},
                      FailureCase{"Ftp", "ftp://127.0.0.1/scores", usual, 0, "scheme not allowed: ftp"},
                      FailureCase{"UnknownScheme", "table://127.0.0.1/", usual, 0, "scheme not allowed: table"}),
    CaseName{});

}  // namespace
}  // namespace rf::test
