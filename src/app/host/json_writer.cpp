#include "app/host/json_writer.h"

#include <cmath>
#include <cstdio>

namespace rf {
namespace {

/// The range the byte after `lead` must be in for a well-formed sequence: this excludes overlong
/// forms (E0 80-9F, F0 80-8F), surrogates (ED A0-BF) and code points past U+10FFFF (F4 90-BF).
/// Returns false for a byte that cannot start a sequence at all (80-C1, F5-FF).
bool second_byte_range(unsigned char lead, unsigned char& low, unsigned char& high, std::size_t& length) {
    low = 0x80;
    high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    else return false;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
    return true;
}

/// How many bytes of `s` from `at` form the longest prefix of a well-formed sequence (at least 1).
std::size_t invalid_prefix_length(std::string_view s, std::size_t at) {
    unsigned char low = 0, high = 0;
    std::size_t length = 0;
    if (!second_byte_range(static_cast<unsigned char>(s[at]), low, high, length)) return 1;
    std::size_t n = 1;
    while (n < length && at + n < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[at + n]);
        if (c < (n == 1 ? low : 0x80) || c > (n == 1 ? high : 0xBF)) break;
        ++n;
    }
    return n;
}

}  // namespace

std::size_t utf8_sequence_length(std::string_view s, std::size_t at) {
    unsigned char low = 0, high = 0;
    std::size_t length = 0;
    if (!second_byte_range(static_cast<unsigned char>(s[at]), low, high, length)) return 0;
    if (at + length > s.size()) return 0;
    for (std::size_t n = 1; n < length; ++n) {
        const unsigned char c = static_cast<unsigned char>(s[at + n]);
        if (c < (n == 1 ? low : 0x80) || c > (n == 1 ? high : 0xBF)) return 0;
    }
    return length;
}

void JsonWriter::comma() {
    if (need_comma_) out_ += ',';
    need_comma_ = true;
}

JsonWriter& JsonWriter::begin_object() { comma(); out_ += '{'; need_comma_ = false; return *this; }
JsonWriter& JsonWriter::end_object() { out_ += '}'; need_comma_ = true; return *this; }
JsonWriter& JsonWriter::begin_array() { comma(); out_ += '['; need_comma_ = false; return *this; }
JsonWriter& JsonWriter::end_array() { out_ += ']'; need_comma_ = true; return *this; }

JsonWriter& JsonWriter::key(std::string_view k) {
    comma();
    out_ += quote(k);
    out_ += ':';
    need_comma_ = false;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view s) { comma(); out_ += quote(s); return *this; }

JsonWriter& JsonWriter::value(long long n) { comma(); out_ += std::to_string(n); return *this; }

JsonWriter& JsonWriter::value(double d) {
    comma();
    if (!std::isfinite(d)) {
        out_ += "null";
        return *this;
    }
    char buf[32];
    // Rounded so that tiny float noise cannot make two identical runs print differently.
    std::snprintf(buf, sizeof buf, "%.4f", d);
    std::string s = buf;
    if (s == "-0.0000") s = "0.0000";
    out_ += s;
    return *this;
}

JsonWriter& JsonWriter::value(bool b) { comma(); out_ += b ? "true" : "false"; return *this; }

JsonWriter& JsonWriter::null() { comma(); out_ += "null"; return *this; }

std::string JsonWriter::quote(std::string_view s) {
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
            ++i;
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
            ++i;
        } else if (c < 0x80) {
            out += char(c);
            ++i;
        } else {
            const std::size_t length = utf8_sequence_length(s, i);
            if (length > 0) {
                out.append(s.substr(i, length));
                i += length;
            } else {
                // One replacement for the longest start of a sequence that could have been valid.
                out += "\\ufffd";
                i += invalid_prefix_length(s, i);
            }
        }
    }
    out += '"';
    return out;
}

}  // namespace rf
