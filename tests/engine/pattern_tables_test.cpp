/*
 * Checks the lookup tables that turn the cells around a point, four on each side along a line,
 * into a line code, and four such codes into a class with a type and two scores. Some expected
 * values are worked examples, others are counts or properties checked over whole tables, such as
 * mirror symmetry and gapless class numbers. The last test pins the two lists of cell offsets
 * around a point, including their order.
 */
#include "engine/pattern_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace quorlan {
namespace {

class PatternTablesTest : public ::testing::Test {
  protected:
    // Runs once for the suite, not before each test. All tests share the same tables, so one that
    // wrote to them would change what later tests see.
    static void SetUpTestSuite() {
        build_line_tables();
        build_score_tables();
    }
};

// Masks of a window written from −4 to +4: P the point, X own, O opponent, # wall,
// . empty.
struct Masks {
    uint8_t own = 0;
    uint8_t other = 0;
};
Masks masks_of(std::string_view window) {
    // Bit 7 is the cell at −4 and bit 0 the cell at +4; index 4 is P itself and adds no bit.
    // "...OPX..." gives other 0x10 (−1) and own 0x08 (+1).
    static constexpr uint8_t kBits[9] = {0x80, 0x40, 0x20, 0x10, 0, 0x08, 0x04, 0x02, 0x01};
    Masks m;
    for (int i = 0; i < 9; ++i) {
        // A wall sets its bit in both masks, while a stone sets it in one only, so the two masks
        // together tell all four cell states apart.
        if (window[i] == 'X' || window[i] == '#') m.own |= kBits[i];
        if (window[i] == 'O' || window[i] == '#') m.other |= kBits[i];
    }
    return m;
}

// Moves bit b to bit 7 − b, which swaps the two sides of P: 0x08 (+1) becomes 0x10 (−1).
uint8_t mirror(uint8_t mask) {
    uint8_t m = 0;
    for (int b = 0; b < 8; ++b)
        if (mask & (1 << b)) m |= static_cast<uint8_t>(0x80 >> b);
    return m;
}

TEST_F(PatternTablesTest, ExampleWindowsHaveTheirLineCodes) {
    struct Case {
        const char* window;
        uint8_t own, other;
        int code;
    };
    // Distance matters for a blocking stone: XX right after P has code 11 when open, 8 with O at
    // −1, and 11 again with O at −2.
    const Case cases[] = {
        {"....P....", 0x00, 0x00, 2},  {"####P....", 0xF0, 0xF0, 1},  {"...#P....", 0x10, 0x10, 1},
        {"....PX...", 0x08, 0x00, 5},  {"....P.X..", 0x04, 0x00, 6},  {"....P..X.", 0x02, 0x00, 7},
        {"...OPX...", 0x08, 0x10, 3},  {"....PXX..", 0x0C, 0x00, 11}, {"....PX.X.", 0x0A, 0x00, 12},
        {"...OPXX..", 0x0C, 0x10, 8},  {"...OPX.X.", 0x0A, 0x10, 9},  {"..O.PXX..", 0x0C, 0x20, 11},
        {"...OP.XX.", 0x06, 0x10, 9},  {"X.X.P.X.X", 0xA5, 0x00, 12}, {"..X.PXX..", 0x2C, 0x00, 13},
        {"....PXXX.", 0x0E, 0x00, 14}, {"...OPXXX.", 0x0E, 0x10, 13}, {"....PXX.X", 0x0D, 0x00, 13},
        {"....PXXXX", 0x0F, 0x00, 15}, {"...XPXXX.", 0x1E, 0x00, 15},
    };
    for (const Case& c : cases) {
        // The drawn window and the hex masks must agree first, so a slip in a row is not mistaken
        // for a wrong line code.
        const Masks m = masks_of(c.window);
        ASSERT_EQ(m.own, c.own) << c.window;
        ASSERT_EQ(m.other, c.other) << c.window;
        EXPECT_EQ(line_code(c.own, c.other), c.code) << c.window;
    }
}

TEST_F(PatternTablesTest, FivesAndOpenFoursOverAllMaskPairs) {
    const auto fives = std::count(line_code_table.begin(), line_code_table.end(), kFiveCode);
    const auto open_fours = std::count(line_code_table.begin(), line_code_table.end(), kOpenFourCode);
    // Each cell has four states, one of them a plain own stone. The left run is 0 to 3 stones with
    // the rest on the right (4 × 3/1024), or all four (4/1024): 16/1024 of 65536 pairs is 1024.
    // Runs longer than five are thus counted too.
    EXPECT_EQ(fives, 1024);
    EXPECT_EQ(open_fours, 309);
}

TEST_F(PatternTablesTest, EveryWindowHasTheCodeOfItsMirrorImage) {
    for (int own = 0; own < 256; ++own) {
        for (int other = 0; other < 256; ++other) {
            ASSERT_EQ(line_code(static_cast<uint8_t>(own), static_cast<uint8_t>(other)),
                      line_code(mirror(static_cast<uint8_t>(own)), mirror(static_cast<uint8_t>(other))))
                << own << " / " << other;
        }
    }
}

TEST_F(PatternTablesTest, ClassesAreNumberedBySortedCodes) {
    EXPECT_EQ(point_class(0, 0, 0, 0), 0);
    EXPECT_EQ(point_class(0, 0, 0, 1), 1);
    EXPECT_EQ(point_class(0, 0, 0, 15), 15);
    EXPECT_EQ(point_class(0, 0, 1, 1), 16);
    // There are 3876 ways to pick four codes out of 16 when order is ignored and repeats are
    // allowed, so the last class is 3875.
    EXPECT_EQ(point_class(15, 15, 15, 15), 3875);
    // Every order of the same four codes gives one class.
    for (int index = 0; index < 65536; ++index) {
        // The table index packs four codes of four bits, the first in the highest bits: 0x1002 is
        // 1, 0, 0, 2, which sorts to 0, 0, 1, 2.
        int k[4] = {(index >> 12) & 15, (index >> 8) & 15, (index >> 4) & 15, index & 15};
        std::sort(k, k + 4);
        ASSERT_EQ(point_class_table[index], point_class(k[0], k[1], k[2], k[3])) << index;
    }
    // Sorted keys ascend with the class number.
    int previous = -1;
    for (int a = 0; a < 16; ++a)
        for (int b = a; b < 16; ++b)
            for (int c = b; c < 16; ++c)
                for (int d = c; d < 16; ++d) {
                    // Starting from −1, each sorted key must give exactly one more than the key
                    // before, which rules out both gaps and shared numbers.
                    ASSERT_EQ(point_class(a, b, c, d), previous + 1);
                    previous = point_class(a, b, c, d);
                }
}

TEST_F(PatternTablesTest, PointTypesAndScoresOfClasses) {
    struct Case {
        int codes[4];
        int type;
    };
    // Small changes in the weaker codes can move the type: 13 with 4, 2, 1 is type 7, with a 5 it
    // is 8, with an 11 it is 9, and with a second 13 it is 10.
    const Case cases[] = {
        {{13, 11, 0, 0}, 9}, {{13, 13, 0, 0}, 10}, {{11, 12, 0, 0}, 6},    {{11, 5, 0, 0}, 5},
        {{8, 9, 0, 0}, 3},   {{8, 0, 0, 0}, 0},    {{5, 7, 0, 0}, 2},      {{15, 0, 0, 0}, 11},
        {{14, 1, 0, 0}, 10}, {{13, 5, 2, 0}, 8},   {{13, 4, 2, 1}, 7},     {{12, 2, 2, 2}, 4},
        {{8, 5, 0, 0}, 3},   {{5, 0, 0, 0}, 0},    {{15, 14, 13, 12}, 11}, {{10, 10, 1, 1}, 3},
    };
    for (const Case& c : cases) {
        const int cls = point_class(c.codes[0], c.codes[1], c.codes[2], c.codes[3]);
        EXPECT_EQ(class_type_table[cls], c.type) << c.codes[0] << "," << c.codes[1] << "," << c.codes[2];
    }
    // No class has type 1: the value is left out of the numbering, not merely absent from the
    // cases above.
    EXPECT_EQ(std::count(class_type_table.begin(), class_type_table.end(), 1), 0);

    EXPECT_EQ(class_type_table[0], 0);
    EXPECT_EQ(class_line_score[0], 0);
    EXPECT_EQ(class_combo_score[0], 0);
    EXPECT_EQ(class_type_table[3875], 11);
    // Four codes of 15 give four equal line terms of 500 and six equal pair terms of 60.
    EXPECT_EQ(class_line_score[3875], 2000);
    EXPECT_EQ(class_combo_score[3875], 360);
    // (2, 5, 11, 13): 2 + 5 + 18 + 25 and pairs 1 + 6 + 9 + 8 + 11 + 18.
    const int cls = point_class(13, 2, 11, 5);
    EXPECT_EQ(class_line_score[cls], 50);
    EXPECT_EQ(class_combo_score[cls], 53);
}

TEST_F(PatternTablesTest, NeighbourhoodOffsets) {
    // Rows are 32 cells apart. These are the 24 other cells of the 5 × 5 square around a point,
    // plus the cell three steps away in each of the eight directions.
    const int16_t near[32] = {-99, -96, -93, -66, -65, -64, -63, -62, -34, -33, -32, -31, -30, -3, -2, -1,
                              1,   2,   3,   30,  31,  32,  33,  34,  62,  63,  64,  65,  66,  93, 96, 99};
    // One to four steps in each of the eight directions, the cells that can share a five with the
    // point. The comparison is in order, so both lists must stay ascending.
    const int16_t line[32] = {-132, -128, -124, -99, -96, -93, -66, -64, -62, -33, -32,
                              -31,  -4,   -3,   -2,  -1,  1,   2,   3,   4,   31,  32,
                              33,   62,   64,   66,  93,  96,  99,  124, 128, 132};
    EXPECT_TRUE(std::equal(near_offsets.begin(), near_offsets.end(), near));
    EXPECT_TRUE(std::equal(line_offsets.begin(), line_offsets.end(), line));
}

}  // namespace
}  // namespace quorlan
