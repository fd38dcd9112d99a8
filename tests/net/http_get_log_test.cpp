// The failure line shows where a GET went without leaking what it carried: no password, no
// reply body, and always a single line.
#include <gtest/gtest.h>

#include "net/net_fixture.h"
#include "net/poll_until_done.h"
#include "platform/net/http_get.h"

namespace rf::test {
namespace {

using HttpGetLog = NetTest;

// GoogleTest's ASSERT macros need a void function, so the count is only an EXPECT here. The
// empty-string fallback then keeps front() from being called on an empty list.
std::string only_line() {
    const auto lines = log_take();
    EXPECT_EQ(lines.size(), 1u);
    return lines.empty() ? std::string() : lines.front().text;
}

// The login goes in right after "://", and the refused connection produces the line. Only the
// password is masked; the user name and host stay readable.
TEST_F(HttpGetLog, MasksThePassword) {
    std::string url = address("{unused}/hello");
    url.insert(url.find("://") + 3, "player:secret@");
    HttpGet get(url);
    ASSERT_TRUE(poll_until_done(get));
    const std::string line = only_line();
    EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    EXPECT_NE(line.find("player:***@127.0.0.1"), std::string::npos) << line;
}

// The spaces make the host invalid, so masking must work even on an address that cannot be parsed.
TEST_F(HttpGetLog, MasksThePasswordOfAMalformedAddress) {
    HttpGet get("http://player:secret@no such table/");
    ASSERT_TRUE(poll_until_done(get));
    EXPECT_EQ(only_line().find("secret"), std::string::npos);
}

TEST_F(HttpGetLog, NeverShowsTheReplyBody) {
    HttpGet get(address("{server}/missing"));
    ASSERT_TRUE(poll_until_done(get));
    EXPECT_EQ(only_line().find(LocalHttpServer::error_body), std::string::npos);
}

// A raw line feed would let the rest of the address pose as a log entry of its own.
TEST_F(HttpGetLog, ControlCharactersCannotBreakTheLine) {
    HttpGet get(address("{server}/hello\nerror: forged line\r"));
    ASSERT_TRUE(poll_until_done(get));
    const std::string line = only_line();
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
}

// The ftp scheme fails without a transfer, and the address of 100,016 characters must be shortened
// to fit.
TEST_F(HttpGetLog, BoundsAHugeAddress) {
    HttpGet get("ftp://127.0.0.1/" + std::string(100'000, 'a'));
    ASSERT_TRUE(poll_until_done(get));
    EXPECT_LT(only_line().size(), 1000u);
}

}  // namespace
}  // namespace rf::test
