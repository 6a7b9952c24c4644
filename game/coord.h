#pragma once
// Board points and their two-character text form ("H8": column letter, then the row
// counted from the bottom as one lower-case hexadecimal digit).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorlan {

constexpr int kBoardSize = 15;

// x is the column 0..14 from the left ("A".."O"); y the row 0..14 from the top
// ("f" for y = 0 down to "1" for y = 14). The centre (7, 7) is "H8".
struct Coord {
    int8_t x = 0;
    int8_t y = 0;
    friend bool operator==(Coord, Coord) = default;
};

// The decoders' answer for a character that names no point; off the board by design,
// so play_move refuses a point built from it.
constexpr int8_t kBadCoord = 63;

// Column decoder: "A".."O" and "a".."o" give 0..14. Anything else is reported through
// F5_PRINT_P and gives 63.
int8_t di_cover_char_1(char ch);
// Row decoder: "1".."9" give 14..6, "a".."f" give 5..0 (lower case only). Anything else
// is reported through F5_PRINT_P and gives 63.
int8_t di_cover_char_2(char ch);

// Encoders: only the low 8 bits of the argument count, read as signed; 0..14 give the
// letter or row character, anything else '?'.
char column_char(int x);
char row_char(int y);

// The program's text (UTF-8) in the byte form that the typed-record scan reads. UTF-8
// keeps every non-ASCII character in bytes 0x80 and above, which the scan skips as "not
// a letter". No value when the buffer cannot be had.
std::optional<std::string> to_ansi(std::string_view text);

}  // namespace quorlan
