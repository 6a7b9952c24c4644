#pragma once
// The program keeps its texts in UTF-8; the log file and the message pane's character
// counts are UTF-16. Invalid UTF-8 decodes to U+FFFD per bad byte.

#include <string>
#include <string_view>

namespace quorlan {

std::u16string utf8_to_utf16(std::string_view text);
std::string utf16_to_utf8(std::u16string_view text);

// Length of the text in UTF-16 code units, as the message pane counts characters.
std::size_t utf16_length(std::string_view utf8);

}  // namespace quorlan
