// Keys and strings with hostile bytes come back exactly, in memory and from the file.
#include <ostream>
#include <string>

#include "platform/store/key_value_store.h"
#include "store_test_support.h"

namespace rf {
namespace {

// Checks that keys and values made of awkward bytes come back unchanged, first from the store that
// wrote them and then from a new store on the same file. The helpers build the long values, and
// each case's value serves a second time as a key, so the same bytes are tried in both roles.
std::string every_byte_value() {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    return bytes;
}

// Gives exactly 102,400 bytes. 31 is odd, so the 256 byte values each appear once before the
// pattern repeats.
std::string large_value() {
    std::string bytes;
    for (int i = 0; bytes.size() < 100 * 1024; ++i) bytes.push_back(static_cast<char>(i * 31 % 256));
    return bytes;
}

// The texts are std::string and not char pointers, so that they can carry NUL bytes.
struct RoundTripCase {
    const char* name;
    std::string key;
    std::string value;  // also used as a second key, holding an integer
};
void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.name; }


class KeyValueStoreRoundTrip : public test::StoreTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(KeyValueStoreRoundTrip, ComeBackExactly) {
    const RoundTripCase& c = GetParam();
    // With equal texts the integer would replace the string under one key, and the checks for two
    // entries would fail.
    ASSERT_NE(c.key, c.value);
    {
        auto store = KeyValueStore::open(store_path());
        store->set_string(c.key, c.value);
        store->set_int(c.value, 7);
        EXPECT_EQ(store->get_string(c.key), c.value);
        EXPECT_EQ(store->get_int(c.value), 7);
        ASSERT_TRUE(store->flush());
    }
    auto reopened = KeyValueStore::open(store_path());
    EXPECT_TRUE(test::take_error_lines().empty());
    // The fallbacks "missing" and -1 differ from what was stored, so a lost entry cannot pass for
    // a value that came back.
    EXPECT_EQ(reopened->get_string(c.key, "missing"), c.value);
    EXPECT_EQ(reopened->get_int(c.value, -1), 7);
    const auto entries = reopened->entries();
    ASSERT_EQ(entries.size(), 2u);
    for (const auto& [key, value] : entries) EXPECT_TRUE(key == c.key || key == c.value);
}

// Texts with NUL bytes are given with their length, as in std::string("a\0b", 3); built from the
// bare literal, the string would end at the first NUL and hold just "a".
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyValueStoreRoundTrip,
    ::testing::Values(
        RoundTripCase{"quotes", "it's \"the\" key", "O'Brien's \"paddle\""},
        RoundTripCase{"sql_words", "'; DROP TABLE entries; --", "x') ; DELETE FROM entries WHERE 1=1; --"},
        RoundTripCase{"sql_parameters_and_formats", "?1 :key @a $b", "%s%n%d {0}"},
        RoundTripCase{"nul_bytes", std::string("a\0b", 3), std::string("\0\0\0", 3)},
        RoundTripCase{"invalid_utf8", "\xff\xfe\xfd", "\xc3\x28\xa0\xa1\xed\xa0\x80"},
        RoundTripCase{"unicode", "名前", "Zo\xc3\xab \xe2\x9c\x93"},
        RoundTripCase{"control_characters", "line\nbreak\r\n", "\t\x1b[31m\x7f"},
        RoundTripCase{"empty_key", "", "the empty key's value"},
        RoundTripCase{"empty_value", "blank", ""},
        RoundTripCase{"number_like_text", "007", "-12"},
        RoundTripCase{"every_byte", "all bytes", every_byte_value()},
        RoundTripCase{"large", std::string(4096, 'k'), large_value()}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rf
