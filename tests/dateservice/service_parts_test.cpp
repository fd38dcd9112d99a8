// The service's two pieces of logic: which addresses it serves, and the date it answers with.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>

#include "service_address.h"
#include "utc_date.h"

namespace {

// Both parts of the service are tested as plain functions, without opening a socket. Each address
// case goes through loopback_endpoint, which gives a port for an address on this machine and
// nothing for any other, and utc_date_text turns a moment into the day it falls on in UTC.
struct AddressCase {
    const char* name;
    const char* url;
    std::optional<int> port;   // nothing: not served here
};

// GoogleTest finds this by argument type and prints the case's name in a failure instead of the
// raw bytes.
void PrintTo(const AddressCase& c, std::ostream* out) { *out << c.name; }

class LoopbackAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(LoopbackAddress, ServesOnlyThisMachine) {
    const auto endpoint = date_service::loopback_endpoint(GetParam().url);
    // A mismatch stops the test here, so the expected port is read only when there is one.
    ASSERT_EQ(endpoint.has_value(), GetParam().port.has_value());
    if (endpoint) {
        EXPECT_EQ(endpoint->port, *GetParam().port);
    }
}

// The host must match as a whole: a loopback address that merely starts a longer name or stands
// before an @ is refused. Without a port 80 is used, and 70000 is past the limit of 65535.
INSTANTIATE_TEST_SUITE_P(
    Addresses, LoopbackAddress,
    ::testing::Values(AddressCase{"TheGamesSetting", "http://127.0.0.1:8089/", 8089},
                      AddressCase{"WithAPath", "http://127.0.0.1:9000/dates/", 9000},
                      AddressCase{"NoPort", "http://127.0.0.1/", 80},
                      AddressCase{"Localhost", "http://localhost:8089/", 8089},
                      AddressCase{"Ipv6Loopback", "http://[::1]:8089/", 8089},
                      AddressCase{"AnotherHost", "http://example.invalid:8089/", std::nullopt},
                      AddressCase{"LoopbackAsASubdomain", "http://127.0.0.1.example.invalid/", std::nullopt},
                      AddressCase{"LoopbackAsUserName", "http://127.0.0.1@example.invalid/", std::nullopt},
                      AddressCase{"Https", "https://127.0.0.1:8089/", std::nullopt},
                      AddressCase{"PortTooLarge", "http://127.0.0.1:70000/", std::nullopt},
                      AddressCase{"PortNotANumber", "http://127.0.0.1:80a/", std::nullopt},
                      AddressCase{"Empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UtcDate, IsTheUtcDayZeroPadded) {
    using namespace std::chrono;
    EXPECT_EQ(date_service::utc_date_text(system_clock::time_point{}), "1970-01-01");
    // One second before midnight and one second later must give different days, so the time is cut
    // down to its day and never rounded.
    const auto last_second = sys_days{2021y / March / 20} + hours(23) + minutes(59) + seconds(59);
    EXPECT_EQ(date_service::utc_date_text(last_second), "2021-03-20");
    EXPECT_EQ(date_service::utc_date_text(last_second + seconds(1)), "2021-03-21");
    EXPECT_EQ(date_service::utc_date_text(sys_days{2024y / February / 29}), "2024-02-29");
}

}  // namespace
