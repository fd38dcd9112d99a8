#pragma once
// Decimal text of floating-point numbers, read and written the same way by every compiler the
// game is built with (the browser build's C++ library has no floating-point from_chars or
// to_chars). Reading is strict: "-12.5e3", "0.25", ".5", "inf" and "nan" are numbers; leading
// space, a '+', hexadecimal and trailing characters are not.
#include <string>
#include <string_view>

namespace rf {

/// Reads all of `text` as a decimal number, correctly rounded; false (and `out` untouched) for
/// anything else, and for a value too large or too small for a double.
bool parse_decimal(std::string_view text, double& out);

/// The shortest text that reads back as exactly `value`: fixed notation ("2.5", "100") unless
/// scientific is shorter ("1e+20", "1e-05"), as in the C++ library's shortest form.
std::string shortest_text(double value);

}  // namespace rf
