#include "engine/point_queries.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/pattern_board_check.h"

namespace quorlan {
namespace {

// A position built from stones of each colour in turn; a colour with fewer stones gets
// its spare moves on far cells, so that colours stay as written.
struct Position {
    EngineBoard board;
    PatternBoard patterns{&board};

    void play(std::initializer_list<std::pair<int, int>> moves) {
        for (auto [x, y] : moves) patterns.make_move(cell_index(x, y), MoveMode::full);
    }
    const PointRecord& at(int x, int y) const { return patterns.point_records[cell_index(x, y)]; }
};

std::vector<uint16_t> members(const CellSet& set) {
    return std::vector<uint16_t>(set.begin(), set.end());
}

TEST(PointQueriesTest, NothingBeforeTheFirstStone) {
    auto p = std::make_unique<Position>();
    EXPECT_EQ(find_point_of_type(p->patterns, 0, 0), 0);
    EXPECT_EQ(best_line_point(p->patterns), 0);
}

TEST(PointQueriesTest, BestLinePointOfASingleStone) {
    auto p = std::make_unique<Position>();
    p->play({{7, 7}});
    EXPECT_EQ(best_line_point(p->patterns), cell_index(4, 4));
    EXPECT_EQ(p->at(4, 4).line_score[0], 11);
    EXPECT_EQ(p->at(4, 4).line_score[1], 8);
    EXPECT_EQ(p->at(6, 6).line_score[0] + p->at(6, 6).line_score[1], 18);
    // The first candidate in box order of type 0 for colour 0.
    EXPECT_EQ(find_point_of_type(p->patterns, 0, 0), cell_index(4, 4));
    EXPECT_EQ(find_point_of_type(p->patterns, 0, 11), 0);
}

// Colour 0 on (5, 7), (6, 7), (7, 7); colour 1 far away in the corner.
std::unique_ptr<Position> open_three() {
    auto p = std::make_unique<Position>();
    p->play({{5, 7}, {0, 14}, {6, 7}, {14, 0}, {7, 7}, {14, 14}});
    return p;
}

TEST(PointQueriesTest, OpenThreeGivesOpenFourAndFourPoints) {
    auto p = open_three();
    EXPECT_EQ(check_pattern_board(p->patterns, CheckScope::everything), "");
    for (auto [x, y] : {std::pair{4, 7}, {8, 7}}) {
        EXPECT_EQ(p->at(x, y).line_codes[0][2], 14) << x;
        EXPECT_EQ(p->at(x, y).point_type[0], 10) << x;
    }
    for (auto [x, y] : {std::pair{3, 7}, {9, 7}}) {
        EXPECT_EQ(p->at(x, y).line_codes[0][2], 13) << x;
        EXPECT_EQ(p->at(x, y).point_type[0], 7) << x;
    }
    EXPECT_EQ(find_point_of_type(p->patterns, 0, 10), cell_index(4, 7));
}

TEST(PointQueriesTest, DefencesOfAnOpenFourPoint) {
    auto p = open_three();
    const std::vector<uint16_t> expected = {cell_index(4, 7), cell_index(8, 7)};
    for (auto [x, y] : {std::pair{8, 7}, {4, 7}}) {
        CellSet set;
        four_defences(p->patterns, cell_index(x, y), 0, set);
        EXPECT_EQ(members(set), expected) << x;
    }
}

TEST(PointQueriesTest, DefencesOfAFourPoint) {
    // Colour 0 on (5, 7), (6, 7), (7, 7) with colour 1 on (4, 7): (8, 7) makes a closed
    // four whose five point is (9, 7).
    auto p = std::make_unique<Position>();
    p->play({{5, 7}, {4, 7}, {6, 7}, {0, 14}, {7, 7}, {14, 14}});
    ASSERT_EQ(p->at(8, 7).line_codes[0][2], 13);
    CellSet set;
    set.insert(cell_index(8, 7));  // already there: not inserted twice
    four_defences(p->patterns, cell_index(8, 7), 0, set);
    EXPECT_EQ(members(set), (std::vector<uint16_t>{cell_index(8, 7), cell_index(9, 7)}));

    // A split four: (9, 7) makes X X X . X with the gap at (8, 7).
    CellSet split;
    four_defences(p->patterns, cell_index(9, 7), 0, split);
    EXPECT_EQ(members(split), (std::vector<uint16_t>{cell_index(8, 7), cell_index(9, 7)}));
}

TEST(PointQueriesTest, FivePointBehindAndAhead) {
    auto p = open_three();
    p->play({{8, 7}});  // colour 0 makes the open four
    ASSERT_EQ(p->board.cells[cell_index(8, 7)], 0u);
    EXPECT_EQ(five_point(p->patterns, cell_index(8, 7), 0), cell_index(4, 7));
    // From the other end the scan behind finds (4, 7) first as well.
    EXPECT_EQ(five_point(p->patterns, cell_index(5, 7), 0), cell_index(4, 7));

    // A closed four: the only five point lies ahead.
    auto q = std::make_unique<Position>();
    q->play({{5, 7}, {4, 7}, {6, 7}, {0, 14}, {7, 7}, {14, 14}, {8, 7}});
    EXPECT_EQ(five_point(q->patterns, cell_index(8, 7), 0), cell_index(9, 7));
    EXPECT_EQ(five_point(q->patterns, cell_index(5, 7), 0), cell_index(9, 7));
}

TEST(PointQueriesTest, FivePointWithoutAFourFallsBack) {
    auto p = std::make_unique<Position>();
    p->play({{7, 7}});
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(five_point(p->patterns, cell_index(7, 7), 0), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "ERROR!\n");

    // With a five point elsewhere the fallback finds it.
    auto q = open_three();
    q->play({{8, 7}});
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(five_point(q->patterns, cell_index(0, 14), 0), cell_index(4, 7));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "ERROR!\n");
}

TEST(PointQueriesTest, ClearRootMarksClearsEveryPlayingCell) {
    auto p = std::make_unique<Position>();
    p->play({{7, 7}});
    for (auto& r : p->patterns.point_records) r.root_mark = 1;
    clear_root_marks(p->patterns);
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y) ASSERT_EQ(p->at(x, y).root_mark, 0);
    EXPECT_EQ(p->patterns.point_records[0].root_mark, 1);  // walls are left alone
}

TEST(CellSetTest, KeepsAscendingOrderWithoutDuplicates) {
    CellSet set;
    for (uint16_t i : {594, 132, 363, 132, 200, 1023, 0, 64, 63}) set.insert(i);
    EXPECT_EQ(members(set), (std::vector<uint16_t>{0, 63, 64, 132, 200, 363, 594, 1023}));
    EXPECT_EQ(set.size(), 8);
    EXPECT_TRUE(set.contains(200));
    set.clear();
    EXPECT_TRUE(set.empty());
    EXPECT_EQ(set.begin(), set.end());
}

}  // namespace
}  // namespace quorlan
