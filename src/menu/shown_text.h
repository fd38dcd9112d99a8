#pragma once
// Text that came from outside the game's own strings (a name the player typed, read back from
// the store) made safe to show: invalid UTF-8 becomes the replacement character, so a damaged
// name shows as such and nothing downstream trips over it.
#include <string>
#include <string_view>

/// `text` with every byte sequence that is not valid UTF-8 replaced by U+FFFD.
std::string valid_utf8(std::string_view text);
