#include "solver/line_patterns.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorlan {
namespace {

// The packed layout: the backward end in the lowest two bits, stones as the colour's value.
TEST(LinePatterns, PackTheFirstCellIntoTheLowestBits) {
    struct Case {
        int code;
        uint32_t black;
    };
    const Case cases[] = {
        {0, 0b000001010100},  // . X X X . .
        {1, 0b000101010000},  // . . X X X .
        {4, 0b010101010101},  // X X X X X X
        {5, 0b0101010100},    // . X X X X
        {9, 0b0001010101},    // X X X X .
        {10, 0b0101010101},   // X X X X X
        {11, 0b0000010101},   // X X X . .
        {20, 0b0100010001},   // X . X . X
    };
    for (const Case& c : cases) {
        EXPECT_EQ(line_patterns[0][c.code], c.black) << "code " << c.code;
        EXPECT_EQ(line_patterns[1][c.code], c.black * 2) << "code " << c.code;
    }
}

TEST(LinePatterns, MatchSearchesOnlyTheCodesOfItsGroup) {
    struct Case {
        uint32_t window;
        int group;
        int colour;
        int code;
    };
    const Case cases[] = {
        {line_patterns[0][7], kGroupFour, 1, 7},
        {line_patterns[1][7], kGroupFour, 2, 7},
        {line_patterns[1][7], kGroupFour, 1, -1},   // white's four is not black's
        {line_patterns[0][10], kGroupFour, 1, -1},  // a five is no four
        {line_patterns[0][3], kGroupLiveThree, 1, 3},
        {line_patterns[0][4], kGroupLiveThree, 1, -1},  // the overline is not in the group
        {line_patterns[0][12], kGroupSleepingThree, 1, 12},
        {line_patterns[0][12], kGroupFour, 1, -1},
        {line_patterns[0][20], kGroupSleepingThree, 1, 20},
        {line_patterns[0][7], 7, 1, -1},           // no such group
        {line_patterns[0][7], kGroupFour, 0, -1},  // no such colour
        {line_patterns[0][7], kGroupFour, 3, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(match_pattern(c.window, c.group, c.colour), c.code)
            << "window " << c.window << " group " << c.group << " colour " << c.colour;
    }
}

std::vector<int> offsets(int code) {
    std::vector<int> list;
    for (uint32_t v = defence_offsets[code]; v != 0; v >>= 4) list.push_back(static_cast<int>(v & 15) - 1);
    return list;
}

// A four is answered on its one empty cell, the five point; a live three on every empty
// cell of its pattern.
TEST(LinePatterns, DefenceOffsetsAreTheEmptyCellsThatStopTheThreat) {
    EXPECT_EQ(offsets(0), (std::vector<int>{0, 4, 5}));
    EXPECT_EQ(offsets(1), (std::vector<int>{0, 1, 5}));
    EXPECT_EQ(offsets(2), (std::vector<int>{0, 2, 5}));
    EXPECT_EQ(offsets(3), (std::vector<int>{0, 3, 5}));
    EXPECT_TRUE(offsets(4).empty());
    EXPECT_TRUE(offsets(10).empty());
    for (int code = 5; code <= 9; ++code) {
        ASSERT_EQ(offsets(code).size(), 1u);
        EXPECT_EQ(kPatternCells[code][offsets(code)[0]], '.') << "code " << code;
    }
    for (int code = 0; code <= 3; ++code) {
        for (int u : offsets(code)) EXPECT_EQ(kPatternCells[code][u], '.') << "code " << code;
    }
}

}  // namespace
}  // namespace quorlan
