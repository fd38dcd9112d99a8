// A GET in flight leaves the frame loop alone: polling returns at once while the reply is
// pending, and dropping the GET cancels it quietly.
#include <gtest/gtest.h>

#include "net/net_fixture.h"
#include "net/poll_until_done.h"
#include "platform/net/http_get.h"

namespace rf::test {
namespace {

using HttpGetLifecycle = NetTest;

TEST_F(HttpGetLifecycle, PollReturnsWhileTheReplyIsPending) {
    HttpGet get(address("{server}/slow"));
    // The server holds the reply for seconds: a poll that waited for it would come back done.
    for (int frame = 0; frame < 10; ++frame) EXPECT_FALSE(get.poll());
    EXPECT_FALSE(get.done());
    EXPECT_FALSE(get.ok());
    EXPECT_EQ(get.status(), 0);
    EXPECT_EQ(get.body(), "");
    EXPECT_EQ(get.error(), "");
}

TEST_F(HttpGetLifecycle, DroppingARunningGetCancelsItWithoutALogLine) {
    {
        HttpGet get(address("{server}/endless"), HttpOptions{.timeout_seconds = 3, .body_cap_bytes = 1 << 20});
        for (int frame = 0; frame < 5; ++frame) get.poll();
        EXPECT_FALSE(get.done());
    }
    EXPECT_TRUE(log_take().empty());
}

TEST_F(HttpGetLifecycle, DroppingAGetBeforeItsFirstPollIsQuiet) {
    { HttpGet get(address("{server}/hello")); }
    EXPECT_TRUE(log_take().empty());
}

TEST_F(HttpGetLifecycle, GetsOneAfterAnotherEachComplete) {
    for (int round = 0; round < 3; ++round) {
        HttpGet get(address("{server}/hello"));
        ASSERT_TRUE(poll_until_done(get));
        EXPECT_EQ(get.body(), LocalHttpServer::hello_body);
    }
}

}  // namespace
}  // namespace rf::test
