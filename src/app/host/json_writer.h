#pragma once
// A small writer for the one-line JSON the driver and the statistics print. Keys keep the
// order they are written in, so the same state prints the same bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace rf {

/// The length (2 to 4) of the well-formed UTF-8 sequence of a non-ASCII byte at `at` in `s`, or 0
/// when it is not one (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF,
/// cut short).
std::size_t utf8_sequence_length(std::string_view s, std::size_t at);

class JsonWriter {
public:
    JsonWriter& begin_object();
    JsonWriter& end_object();
    JsonWriter& begin_array();
    JsonWriter& end_array();
    JsonWriter& key(std::string_view k);
    JsonWriter& value(std::string_view s);
    JsonWriter& value(const char* s) { return value(std::string_view(s)); }
    JsonWriter& value(const std::string& s) { return value(std::string_view(s)); }
    JsonWriter& value(long long n);
    JsonWriter& value(int n) { return value(static_cast<long long>(n)); }
    JsonWriter& value(double d);
    JsonWriter& value(float f) { return value(static_cast<double>(f)); }
    JsonWriter& value(bool b);
    JsonWriter& null();
    const std::string& str() const { return out_; }

    /// `s` as a JSON string literal; each ill-formed UTF-8 sequence becomes one U+FFFD.
    static std::string quote(std::string_view s);

private:
    void comma();
    std::string out_;
    bool need_comma_ = false;
};

}  // namespace rf
