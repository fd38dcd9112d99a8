#pragma once
// Text that came from outside the game's own strings (a name the player typed, read back from
// the store) made safe to show: invalid UTF-8 becomes the replacement character, so a damaged
// name shows as such and nothing downstream trips over it.
#include <string>
#include <string_view>

/// `text` with every byte sequence that is not valid UTF-8 replaced by U+FFFD.
std::string valid_utf8(std::string_view text);

/// Characters (code points) in valid UTF-8 `text`.
std::size_t character_count(std::string_view text);

/// The name a badge shows for the stored `name`: as typed (made valid UTF-8), or "Player" when
/// it has no visible character (empty, or only spaces, tabs and other blank or invisible marks).
std::string badge_name(std::string_view name);
