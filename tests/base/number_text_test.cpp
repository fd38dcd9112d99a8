// Our decimal reader and writer against the C++ library's floating-point from_chars and
// to_chars, which the native build has: the game must read scripts and options and write
// amounts exactly as it did with them.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/base/number_text.h"

namespace rf {
namespace {

std::string library_text(double value) {
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    EXPECT_EQ(ec, std::errc());
    return std::string(text, end);
}

/// The library's verdict on `text` as a whole: read, and the value read.
bool library_parse(const std::string& text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(NumberText, ReadsWhatTheLibraryReadsAndRejectsWhatItRejects) {
    const char* cases[] = {
        "0", "-0", "1", "-1", "12.5", "0.25", ".5", "5.", "-.5", "1e3", "1E3", "1e+3", "1e-3", "2.5e-7",
        "0.1", "0.30000000000000004", "123456789012345678901234567890", "1.7976931348623157e308",
        "4.9406564584124654e-324", "2.2250738585072014e-308", "0.000000000000000000000000000001",
        "1279.9999", "719.5", "inf", "-inf", "INF", "Infinity", "nan", "NaN",
        // not numbers, or not wholly
        "", "-", "+1", " 1", "1 ", "1x", "e5", "1e", "1e+", ".", "-.", "0x10", "1..2", "1.2.3", "--1",
        "in", "infinit", "nanx", "1e3.5", "١",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        double ours = -7, theirs = -7;
        bool ours_ok = parse_decimal(text, ours);
        bool theirs_ok = library_parse(text, theirs);
        EXPECT_EQ(ours_ok, theirs_ok);
        if (!ours_ok) {
            EXPECT_EQ(ours, -7) << "a rejected text leaves the value alone";
        } else if (theirs_ok && std::isnan(theirs)) {
            EXPECT_TRUE(std::isnan(ours));
        } else if (theirs_ok) {
            EXPECT_TRUE(same_bits(ours, theirs)) << ours << " vs " << theirs;
        }
    }
}

TEST(NumberText, ValuesBeyondADoubleAreRejected) {
    for (const char* text : {"1e400", "-1e400", "1e-400"}) {
        double out = 3;
        EXPECT_FALSE(parse_decimal(text, out)) << text;
        EXPECT_EQ(out, 3);
    }
}

TEST(NumberText, WritesTheLibrarysShortestForm) {
    const double cases[] = {
        0.0, -0.0, 1, -1, 10, 100, 1000, 2.5, 0.1, 0.2, 0.3, 1.0 / 3, 2.0 / 3, 1e20, 1e21, 1e22, 1e-4, 1e-5,
        0.001, 123456789, 1234567890123456789.0, 9007199254740993.0, 5e-324, 2.2250738585072014e-308,
        1.7976931348623157e308, 0.5, 0.25, 0.125, 1024, 65536, 4294967296.0, 1e15, 1e16, 1e17, 123e-20,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
    };
    for (double value : cases) EXPECT_EQ(shortest_text(value), library_text(value)) << value;
}

TEST(NumberText, PowersOfTwoAndRandomValuesMatchTheLibrary) {
    // Powers of two have a narrower rounding gap below them than above, where a shortest form is
    // easiest to get wrong; random bit patterns cover the rest of the range.
    for (int e = -1074; e <= 1023; ++e) {
        double value = std::ldexp(1.0, e);
        ASSERT_EQ(shortest_text(value), library_text(value)) << "2^" << e;
    }
    std::mt19937_64 bits(12345);
    for (int i = 0; i < 20000; ++i) {
        double value;
        uint64_t pattern = bits();
        std::memcpy(&value, &pattern, sizeof value);
        if (!std::isfinite(value)) continue;
        std::string text = library_text(value);
        ASSERT_EQ(shortest_text(value), text);
        double back = 0;
        ASSERT_TRUE(parse_decimal(text, back)) << text;
        ASSERT_TRUE(same_bits(back, value)) << text;
    }
}

}  // namespace
}  // namespace rf
