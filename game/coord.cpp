/*
 * Converts between board indices and the two characters of a point's text form. Row digits count
 * upwards while y counts downwards, so both row conversions reverse the order. Input that names no
 * point gives a marker value, not an exception.
 */
#include "game/coord.h"

#include <new>

#include "game/message_log.h"

namespace quorlan {

int8_t di_cover_char_1(char ch) {
    if (ch >= 'A' && ch <= 'O') return static_cast<int8_t>(ch - 'A');
    if (ch >= 'a' && ch <= 'o') return static_cast<int8_t>(ch - 'a');
    F5_PRINT_P("di_cover_char_1:[%c][%d]", ch, static_cast<signed char>(ch));
    return kBadCoord;
}

int8_t di_cover_char_2(char ch) {
    // '8' gives 15 - 8 = 7, the centre row.
    if (ch >= '1' && ch <= '9') return static_cast<int8_t>(15 - (ch - '0'));
    if (ch >= 'a' && ch <= 'f') return static_cast<int8_t>(5 - (ch - 'a'));
    F5_PRINT_P("di_cover_char_2:[%c][%d]", ch, static_cast<signed char>(ch));
    return kBadCoord;
}

char column_char(int x) {
    // 264 wraps to 8 and gives 'I'; 255 becomes -1 and gives '?'.
    const auto v = static_cast<int8_t>(x & 0xFF);
    return v >= 0 && v < kBoardSize ? static_cast<char>('A' + v) : '?';
}

char row_char(int y) {
    static constexpr char kRows[] = "fedcba987654321";
    const auto v = static_cast<int8_t>(y & 0xFF);
    return v >= 0 && v < kBoardSize ? kRows[v] : '?';
}

std::optional<std::string> to_ansi(std::string_view text) {
    try {
        return std::string(text.substr(0, text.find('\0')));  // up to the terminator
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace quorlan
