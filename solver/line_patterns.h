#pragma once
// The line patterns by which the solver judges a move: the four directions, the 21
// pattern codes packed as integer windows, and the cells where each threat must be
// answered.

#include <array>
#include <cstdint>
#include <string_view>

#include "game/coord.h"

namespace quorlan {

// A direction as a step on (x, y): 0 vertical, 1 top-left to bottom-right, 2 horizontal,
// 3 bottom-left to top-right. Backwards along a direction is the step (-dx, -dy).
struct Direction {
    int dx;
    int dy;
};
inline constexpr std::array<Direction, 4> kDirections{{{0, 1}, {1, 1}, {1, 0}, {1, -1}}};

inline constexpr bool on_board(int x, int y) {
    return x >= 0 && x < kBoardSize && y >= 0 && y < kBoardSize;
}

// Steps from (x, y) along (dx, dy) that stay on the board.
inline constexpr int steps_to_edge(int x, int y, int dx, int dy) {
    const int last = kBoardSize - 1;
    const int sx = dx > 0 ? last - x : (dx < 0 ? x : kBoardSize);
    const int sy = dy > 0 ? last - y : (dy < 0 ? y : kBoardSize);
    return sx < sy ? sx : sy;
}

constexpr int kPatternCount = 21;
// Pattern codes by group: 0..3 live three (6 cells), 4 overline (6 cells), 5..9 four,
// 10 five, 11..20 sleeping three (5 cells each).
constexpr int kOverlineCode = 4;
constexpr int kFiveCode = 10;

// Pattern cells from the backward end: 'X' an own stone, '.' an empty cell.
inline constexpr std::array<std::string_view, kPatternCount> kPatternCells{
    ".XXX..", "..XXX.", ".X.XX.", ".XX.X.", "XXXXXX", ".XXXX", "X.XXX", "XX.XX", "XXX.X", "XXXX.", "XXXXX",
    "XXX..",  ".XXX.",  "..XXX",  ".X.XX",  "X..XX",  "X.XX.", ".XX.X", "XX..X", "XX.X.", "X.X.X"};

// Packs pattern cells for one colour: 2 bits a cell, the first cell in bits 0-1, each
// cell holding its content (0 empty, else the colour's value), the same layout as the
// judgement's board windows.
constexpr uint32_t pack_pattern(std::string_view cells, int colour) {
    uint32_t packed = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] == 'X') packed |= static_cast<uint32_t>(colour) << (2 * i);
    }
    return packed;
}

constexpr std::array<std::array<uint32_t, kPatternCount>, 2> make_line_patterns() {
    std::array<std::array<uint32_t, kPatternCount>, 2> table{};
    for (int colour = 1; colour <= 2; ++colour) {
        for (int code = 0; code < kPatternCount; ++code) {
            table[colour - 1][code] = pack_pattern(kPatternCells[code], colour);
        }
    }
    return table;
}

// line_patterns[colour - 1][code]: the packed window of each code, with the stones
// written as black (1) or white (2).
inline constexpr std::array<std::array<uint32_t, kPatternCount>, 2> line_patterns = make_line_patterns();

// defence_offsets[code] for codes 0..10: the pattern cells (0-based from its first cell)
// where the other side must answer, as 4-bit nibbles holding offset + 1, lowest nibble
// first, 0 ending the list. For a four it is the empty cell, the five point; an overline
// and a five have none.
inline constexpr std::array<uint16_t, 11> defence_offsets{0x651, 0x621, 0x631, 0x641, 0x0, 0x1,
                                                          0x2,   0x3,   0x4,   0x5,   0x0};

// Groups for match_pattern, named by the number the judgement passes.
constexpr int kGroupFour = 5;           // codes 5..9 against a 5-cell window
constexpr int kGroupLiveThree = 6;      // codes 0..3 against a 6-cell window
constexpr int kGroupSleepingThree = 9;  // codes 11..20 against a 5-cell window

// The first code of the group, in code order, whose packed pattern of colour equals the
// window; -1 when none does, or for an unknown group or a colour other than 1 and 2.
int match_pattern(uint32_t window, int group, int colour);

}  // namespace quorlan
