#pragma once
// The process-wide tables that judge an empty point for one colour: the line code of a
// window of eight cells on one line, the class of a point's four line codes, and each
// class's point type and scores; plus the two neighbourhood offset lists.
//
// Window masks. The eight cells around a point on one direction are two 8-bit masks,
// one per colour; the point itself is not part of the window:
//
//   position  -4    -3    -2    -1    +1    +2    +3    +4
//   bit       0x80  0x40  0x20  0x10  0x08  0x04  0x02  0x01
//
// A bit is set in a colour's mask where that colour's stone stands; a wall sets the bit
// in both masks, and a bit set in both reads as a wall. For colour c's judgement c's
// mask is the own mask and the other colour's the other mask.

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/engine_board.h"

namespace quorlan {

// Line codes, for a stone of the colour placed on the point (0..15).
constexpr int kNoRoomCode = 0;       // fewer than five usable cells
constexpr int kOpenThreeCode = 11;   // three, open, no gap
constexpr int kSplitThreeCode = 12;  // three, open, one gap, or a three one stone from an open four
constexpr int kFourCode = 13;        // one more stone at one place makes five
constexpr int kOpenFourCode = 14;    // two different places complete five
constexpr int kFiveCode = 15;        // five or more in a row
constexpr int kLineCodeCount = 16;

// Point types, from a point's class (type 1 never occurs; counters still have 12 slots).
constexpr int kTypeNone = 0;
constexpr int kTypeTwoTwos = 2;       // at least two twos
constexpr int kTypeThreeTwo = 3;      // closed threes / a closed three and a two
constexpr int kTypeOpenThree = 4;     // one open three
constexpr int kTypeOpenThreeTwo = 5;  // an open three and a two or closed three
constexpr int kTypeDoubleThree = 6;   // two open threes
constexpr int kTypeFour = 7;          // one four
constexpr int kTypeFourTwo = 8;       // a four and a two or closed three
constexpr int kTypeFourThree = 9;     // a four and an open three
constexpr int kTypeOpenFour = 10;     // an open four or a double four
constexpr int kTypeFive = 11;         // completes five
constexpr int kPointTypeCount = 12;

constexpr int kClassCount = 3876;  // multisets of four codes out of sixteen

// Score of each line code, and of each unordered pair of codes x <= y stored as a
// triangle: pair (x, y) is entry x × 16 + y − x × (x + 1) / 2.
extern const std::array<int16_t, kLineCodeCount> code_value;
extern const std::array<int16_t, 136> pair_value;
constexpr int pair_index(int x, int y) {
    return x * 16 + y - x * (x + 1) / 2;
}

// Index own mask × 256 + other mask → line code.
extern std::array<int32_t, 65536> line_code_table;
// Index code(d0) × 4096 + code(d1) × 256 + code(d2) × 16 + code(d3) → class; the same
// class for every order of the four codes.
extern std::array<int16_t, 65536> point_class_table;
// By class: point type, line score (sum of code_value), combination score (pair_value
// over the six pairs).
extern std::array<int32_t, kClassCount> class_type_table;
extern std::array<int16_t, kClassCount> class_line_score;
extern std::array<int16_t, kClassCount> class_combo_score;

// The same judgements packed for the incremental update in make_move, which reads
// both colours of a direction and all three class values at every touched cell.
// line_code_pair_table: index masks[d][0] + masks[d][1] × 256 (colour 0's mask low) →
// line_code(masks[d][0], masks[d][1]) + 16 × line_code(masks[d][1], masks[d][0]); one
// 64 KiB table instead of two reads of the 256 KiB one.
extern std::array<uint8_t, 65536> line_code_pair_table;
// By class: the three class values side by side, so one read fetches all of them; eight
// bytes, so that the class scales the index in one step.
struct alignas(8) ClassValues {
    int16_t line_score;
    int16_t combo_score;
    uint8_t type;
};
extern std::array<ClassValues, kClassCount> class_values;

// Signed index offsets in ascending order, known at compile time so that the loops over
// them in make and unmake compile to fixed displacements. near_offsets: the 5 × 5 square
// around a point without the point, plus the eight cells at distance 3 on the four lines.
// line_offsets: the cells at distance 1 to 4 on the four lines.
constexpr std::array<int16_t, 32> make_near_offsets() {
    std::array<int16_t, 32> offsets{};
    int n = 0;
    for (int dx = -3; dx <= 3; ++dx) {
        for (int dy = -3; dy <= 3; ++dy) {
            const int adx = dx < 0 ? -dx : dx;
            const int ady = dy < 0 ? -dy : dy;
            const bool square = adx <= 2 && ady <= 2 && (dx != 0 || dy != 0);
            const bool line_at_three = std::max(adx, ady) == 3 && (adx == 0 || ady == 0 || adx == ady);
            if (square || line_at_three) offsets[n++] = static_cast<int16_t>(32 * dx + dy);
        }
    }
    std::sort(offsets.begin(), offsets.end());
    return offsets;
}
constexpr std::array<int16_t, 32> make_line_offsets() {
    std::array<int16_t, 32> offsets{};
    int n = 0;
    for (int step : kDirectionSteps) {
        for (int k = 1; k <= 4; ++k) {
            offsets[n++] = static_cast<int16_t>(k * step);
            offsets[n++] = static_cast<int16_t>(-k * step);
        }
    }
    std::sort(offsets.begin(), offsets.end());
    return offsets;
}
inline constexpr std::array<int16_t, 32> near_offsets = make_near_offsets();
inline constexpr std::array<int16_t, 32> line_offsets = make_line_offsets();

// Fills line_code_table, point_class_table, class_type_table, line_code_pair_table and
// the types of class_values. Writes the same contents every time it runs.
void build_line_tables();
// Fills class_line_score, class_combo_score and the scores of class_values; does its work
// only on its first call in the process.
void build_score_tables();

inline int32_t line_code(uint8_t own_mask, uint8_t other_mask) {
    return line_code_table[own_mask * 256 + other_mask];
}
inline int16_t point_class(int32_t code0, int32_t code1, int32_t code2, int32_t code3) {
    return point_class_table[(code0 << 12) | (code1 << 8) | (code2 << 4) | code3];
}
// The class of four line codes held one per byte of a word, direction d in byte d (the
// layout of a little-endian read of four bytes). Folding the bytes into nibbles gives the
// index with direction 0 in the lowest hex digit instead of the highest; the table
// answers the same class for every order of the codes, so the reversed index needs no
// shuffle.
inline int16_t point_class_of_word(uint32_t codes) {
    const uint32_t nibbles = codes | (codes >> 4);
    return point_class_table[(nibbles & 0xFF) | ((nibbles >> 8) & 0xFF00)];
}

}  // namespace quorlan
