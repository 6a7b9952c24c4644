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

#include <array>
#include <cstdint>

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

// Signed index offsets in ascending order. near_offsets: the 5 × 5 square around a point
// without the point, plus the eight cells at distance 3 on the four lines.
// line_offsets: the cells at distance 1 to 4 on the four lines.
extern std::array<int16_t, 32> near_offsets;
extern std::array<int16_t, 32> line_offsets;

// Fills line_code_table, point_class_table, class_type_table and both offset lists.
// Writes the same contents every time it runs.
void build_line_tables();
// Fills class_line_score and class_combo_score; does its work only on its first call in
// the process.
void build_score_tables();

inline int32_t line_code(uint8_t own_mask, uint8_t other_mask) {
    return line_code_table[own_mask * 256 + other_mask];
}
inline int16_t point_class(int32_t code0, int32_t code1, int32_t code2, int32_t code3) {
    return point_class_table[(code0 << 12) | (code1 << 8) | (code2 << 4) | code3];
}

}  // namespace quorlan
