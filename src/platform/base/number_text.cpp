#include "platform/base/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/ascii_text.h"

namespace rf {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

/// True when `text` is digits with at most one point and at least one digit, then an optional
/// exponent: the only shapes handed to the C library's conversion.
bool is_plain_decimal(std::string_view text) {
    size_t i = 0, digits = 0;
    while (i < text.size() && is_digit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && is_digit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        size_t exponent_digits = 0;
        while (i < text.size() && is_digit(text[i])) ++i, ++exponent_digits;
        if (exponent_digits == 0) return false;
    }
    return i == text.size();
}

/// Significant digits and the exponent of the first: 2.5e-3 is {"25", -3}.
struct Digits {
    std::string digits;
    int exponent = 0;
};

/// `value` (positive, finite) correctly rounded to `count` significant digits.
Digits rounded(double value, int count) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", count - 1, value);
    const char* e = std::strchr(text, 'e');
    Digits d;
    d.digits = text[0];
    if (e > text + 2) d.digits.append(text + 2, size_t(e - (text + 2)));
    d.exponent = std::atoi(e + 1);
    return d;
}

/// The next decimal up at the same number of digits: 1.99 -> 2.00, 9.9 -> 1.0e+1.
Digits next_up(Digits d) {
    size_t i = d.digits.size();
    while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
    if (i == 0) {
        d.digits.insert(d.digits.begin(), '1');
        d.digits.pop_back();
        ++d.exponent;
    } else {
        ++d.digits[i - 1];
    }
    return d;
}

bool reads_back_as(const Digits& d, double value) {
    std::string text = d.digits.substr(0, 1) + "." + d.digits.substr(1) + "e" + std::to_string(d.exponent);
    return std::strtod(text.c_str(), nullptr) == value;
}

/// The fewest significant digits that read back as `value`, closest to it among those. Below a
/// power of two the doubles lie twice as close as above it, so there the nearest decimal of a
/// length may miss while the next one up still reads back.
Digits shortest_digits(double value) {
    for (int count = 1; count < 17; ++count) {
        Digits d = rounded(value, count);
        if (reads_back_as(d, value)) return d;
        Digits up = next_up(d);
        if (reads_back_as(up, value)) return up;
    }
    return rounded(value, 17);
}

}  // namespace

bool parse_decimal(std::string_view text, double& out) {
    bool negative = !text.empty() && text[0] == '-';
    std::string_view body = negative ? text.substr(1) : text;
    if (equals_ignoring_case(body, "inf") || equals_ignoring_case(body, "infinity")) {
        out = negative ? -HUGE_VAL : HUGE_VAL;
        return true;
    }
    if (equals_ignoring_case(body, "nan")) {
        out = negative ? -std::nan("") : std::nan("");
        return true;
    }
    if (!is_plain_decimal(body)) return false;
    // strtod needs its text ended by a NUL, which a view need not have.
    std::string copy(text);
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    // Out of range means too large, or so small that nothing but zero is left; a subnormal
    // result is still a number.
    if (errno == ERANGE && (std::isinf(value) || value == 0)) return false;
    out = value;
    return true;
}

std::string shortest_text(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    std::string sign = value < 0 ? "-" : "";
    double magnitude = std::fabs(value);

    Digits shortest = shortest_digits(magnitude);
    std::string digits = shortest.digits;
    int exponent = shortest.exponent;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    // Scientific: d[.ddd]e±XX with at least two exponent digits.
    char exponent_text[16];
    std::snprintf(exponent_text, sizeof exponent_text, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    std::string scientific_form = digits.substr(0, 1);
    if (digits.size() > 1) scientific_form += "." + digits.substr(1);
    scientific_form += exponent_text;

    // Fixed: the same digits around the point, padded with zeros.
    std::string fixed_form;
    int point = exponent + 1;   // digits before the point
    if (point <= 0) {
        fixed_form = "0." + std::string(size_t(-point), '0') + digits;
    } else if (size_t(point) >= digits.size()) {
        // A whole number is written with all its digits, as printf's %.0f writes it: as long as
        // the shortest digits padded with zeros, but exact.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", magnitude);
        fixed_form = whole;
    } else {
        fixed_form = digits.substr(0, size_t(point)) + "." + digits.substr(size_t(point));
    }
    // The shorter wins; fixed on a tie.
    return sign + (scientific_form.size() < fixed_form.size() ? scientific_form : fixed_form);
}

}  // namespace rf
