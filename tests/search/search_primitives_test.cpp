// The search's shared primitives: the forced-win verdicts, the static value's
// truncation, the depth a ply consumes, the table entry rules and the cell geometry.

#include "engine/search_primitives.h"

#include <gtest/gtest.h>

#include <cmath>

#include "search_fixture.h"

namespace quorlan {
namespace {

using test::EngineTest;
using test::Points;

// One position with the score that terminal_score must return for it. The cases are written with
// equally long lists because lay_out alternates from black, so equal counts are what leave black
// to move.
struct VerdictCase {
    // Becomes the gtest parameter name, so it has to be unique and made of letters and digits.
    const char* name;
    Points black, white;  // black to move
    int32_t expected;     // at ply 0
};

class TerminalScore : public ::testing::TestWithParam<VerdictCase> {};

// A verdict may depend on what follows a forced reply, so the test also requires that nothing
// stays changed. The hash is compared with the one taken before the call, and consistency() then
// checks the engine's records, an empty string meaning no complaint.
TEST_P(TerminalScore, GivesTheVerdictAndLeavesThePositionAsItWas) {
    EngineTest t;
    const VerdictCase& c = GetParam();
    t.lay_out(c.black, c.white);
    const uint64_t hash = t.board->hash;
    EXPECT_EQ(terminal_score(*t.ai), c.expected);
    EXPECT_EQ(t.board->hash, hash);
    EXPECT_EQ(t.consistency(), "");
}

// Wins count down from 30000 by the ply at which the five is made: at once gives 30000, after an
// open four 29998, after a four-three 29996. Two five points of the opponent give -(30000 - 1) =
// -29999, since one block leaves the other open. The stones far from the action only even out the
// counts.
INSTANTIATE_TEST_SUITE_P(
    Rules, TerminalScore,
    ::testing::Values(
        // Both colours have a five point: the side to move completes first.
        VerdictCase{"FivePointForEachSide",
                    {{3, 3}, {4, 3}, {5, 3}, {6, 3}, {0, 14}},
                    {{3, 9}, {4, 9}, {5, 9}, {6, 9}, {14, 14}},
                    30000},
        // The opponent's single five point must be blocked, whatever else me has.
        VerdictCase{"OpponentFiveOutweighsOwnOpenFour",
                    {{4, 3}, {5, 3}, {6, 3}, {2, 9}},
                    {{3, 9}, {4, 9}, {5, 9}, {6, 9}},
                    0},
        VerdictCase{"TwoFivePointsForTheOpponentLose",
                    {{4, 3}, {5, 3}, {0, 14}, {14, 0}, {0, 0}},
                    {{4, 9}, {5, 9}, {6, 9}, {7, 9}, {0, 7}},
                    -29999},
        VerdictCase{"OpenFourPointWinsInThree", {{4, 3}, {5, 3}, {6, 3}}, {{3, 9}, {8, 9}, {14, 14}}, 29998},
        // A four-three wins in five while the opponent has no four of its own.
        VerdictCase{"FourThreeWithoutOpposingFours",
                    {{4, 7}, {5, 7}, {6, 7}, {7, 8}, {7, 9}, {8, 11}},
                    {{3, 7}, {8, 8}, {8, 9}, {13, 13}, {0, 0}, {14, 14}},
                    29996},
        // The same four-three, but its forced block at (8, 7) gives white a four.
        VerdictCase{"FourThreeWhoseBlockMakesAFour",
                    {{4, 7}, {5, 7}, {6, 7}, {7, 8}, {7, 9}, {8, 11}},
                    {{3, 7}, {8, 8}, {8, 9}, {8, 10}, {0, 0}, {14, 14}},
                    0},
        VerdictCase{"NothingForced", {{7, 7}, {8, 8}}, {{6, 7}, {9, 9}}, 0}),
    [](const ::testing::TestParamInfo<VerdictCase>& p) { return std::string(p.param.name); });

TEST(TerminalScoreDistance, NearerWinsScoreHigher) {
    EngineTest t;
    t.lay_out({{4, 3}, {5, 3}, {6, 3}, {7, 3}}, {{3, 9}, {8, 9}, {14, 14}, {0, 14}});
    // Only the ply changes, not the board: a five available at ply 5 scores 30000 - 5 = 29995, so
    // a search prefers the shorter win.
    t.ai->ply_count = 5;
    EXPECT_EQ(terminal_score(*t.ai), 29995);
}

TEST(Evaluate, AveragesWithTheParentTruncatingTowardZero) {
    EngineTest t;
    t.lay_out({{7, 7}}, {});
    AI& ai = *t.ai;
    const int me = t.board->side_to_move;
    struct Case {
        int32_t raw, parent, expected;
    } cases[] = {{35, -20, 27}, {-35, 20, -27}, {0, 1, 0}, {1, 0, 0}};
    for (const Case& c : cases) {
        // The totals are overwritten directly, so the raw value, own total minus the opponent's,
        // is exactly c.raw whatever the stone on the board is worth.
        ai.combo_total[me] = c.raw;
        ai.combo_total[me ^ 1] = 0;
        ai.eval_at_ply[0] = c.parent;
        ai.ply_count = 1;
        EXPECT_EQ(evaluate(ai), c.expected) << c.raw << " " << c.parent;
        // The root has no parent, so the raw value comes back unaveraged although eval_at_ply[0]
        // is still set.
        ai.ply_count = 0;
        EXPECT_EQ(evaluate(ai), c.raw);
    }
}

TEST(DepthStep, IsTheBaseTwentyLogOfTheReplies) {
    EngineTest t;
    // One stone: 24 cells of the 5 × 5 square and 8 at distance 3 on its lines.
    t.lay_out({{7, 7}}, {});
    // About 1.157: a ply with more than 20 replies uses up more than one unit of depth.
    EXPECT_NEAR(depth_step(*t.ai), std::log(32.0) / std::log(20.0), 1e-6);
    // A single five point of the opponent: one forced block.
    t.lay_out({{2, 9}, {7, 7}, {9, 5}, {0, 0}}, {{3, 9}, {4, 9}, {5, 9}, {6, 9}});
    // The log of one reply is exactly 0, so a forced block costs no depth and the comparison needs
    // no tolerance.
    EXPECT_EQ(depth_step(*t.ai), 0.0);
    // One open-four point of the opponent, (7, 9): three replies.
    t.lay_out({{2, 9}, {7, 5}, {0, 0}}, {{4, 9}, {5, 9}, {6, 9}});
    // This is log 3 / log 20.
    EXPECT_NEAR(depth_step(*t.ai), 0.3667258, 1e-6);
}

// The key and the move are arbitrary here: entry_value and entry_cuts receive no position hash to
// compare them with. The initialiser is positional and depends on the member order of TtEntry.
TtEntry entry_of(int16_t value, int8_t depth, uint8_t bound) {
    return TtEntry{0x1234, value, depth, bound, 363};
}

// Reading subtracts the ply from a win and adds it to a loss, while 28999 is an ordinary score and
// stays as it is. Storing does the reverse: 29991 found at ply 5 is kept as 29996.
TEST(TableRules, MateValuesAreKeptRelativeToTheStoringNode) {
    EXPECT_EQ(entry_value(entry_of(29990, 0, kBoundExact), 3), 29987);
    EXPECT_EQ(entry_value(entry_of(-29990, 0, kBoundExact), 3), -29987);
    EXPECT_EQ(entry_value(entry_of(28999, 0, kBoundExact), 3), 28999);

    TtEntry e{};
    store_entry(e, uint64_t{0xABCD} << 32, 363, 29996 - 5, 4, kBoundExact, 5, 8);
    EXPECT_EQ(e.value, 29996);
    // The check key is the upper half of the 64-bit hash.
    EXPECT_EQ(e.check_key, 0xABCDu);
    EXPECT_EQ(e.flags, kBoundExact | 8);
    EXPECT_EQ(e.move, 363);
    // Depth 6 exceeds the 4 already stored for this key; a shallower result would be ignored and
    // the old value would remain.
    store_entry(e, uint64_t{0xABCD} << 32, 363, 5 - 29999, 6, kBoundExact, 5, 8);
    EXPECT_EQ(e.value, -29999);
}

// Just the range is pinned: however kNoScore is shifted by the ply, the stored value must still
// count as a loss.
TEST(TableRules, ANodeWithoutMovesStoresNoWin) {
    TtEntry e{};
    store_entry(e, 0, 0, kNoScore, 1, kBoundUpper, 3, 4);
    EXPECT_LE(e.value, kLossThreshold);
}

// Bounds cut inclusively. An upper bound of 40 settles a window with alpha 40, but with alpha 39
// the score could still be 40 and needs a search. Lower bounds mirror this at beta, and an empty
// entry never cuts, not even with a mate value.
TEST(TableRules, CutsNeedDepthExceptForMates) {
    struct Case {
        TtEntry e;
        int32_t required, alpha, beta, ply;
        bool cuts;
    } cases[] = {
        {entry_of(40, 2, kBoundExact), 3, -100, 100, 1, false},
        {entry_of(40, 3, kBoundExact), 3, -100, 100, 1, true},
        {entry_of(29500, 0, kBoundExact), 9, -100, 100, 2, true},
        {entry_of(40, 5, kBoundUpper), 3, 40, 100, 1, true},
        {entry_of(40, 5, kBoundUpper), 3, 39, 100, 1, false},
        {entry_of(40, 5, kBoundLower), 3, -100, 40, 1, true},
        {entry_of(40, 5, kBoundLower), 3, -100, 41, 1, false},
        {entry_of(40, 5, kBoundEmpty), 0, -100, 100, 1, false},
        {entry_of(29500, 0, kBoundEmpty), 0, -100, 100, 1, false},
    };
    for (const Case& c : cases) {
        // The int casts make the small fields print as numbers instead of characters.
        EXPECT_EQ(entry_cuts(c.e, c.required, c.alpha, c.beta, c.ply), c.cuts)
            << c.e.value << " depth " << int(c.e.depth) << " bound " << int(c.e.flags) << " required "
            << c.required;
    }
    EXPECT_EQ(entry_value(entry_of(29500, 0, kBoundExact), 2), 29498);
}

// Depth 3 leaves both value and move of the depth 5 entry alone, and depth 6 replaces them.
// Another position takes the slot even at depth 1, since depth protects only entries with the same
// key.
TEST(TableRules, ADeeperResultOfTheSamePositionStays) {
    const uint64_t hash = uint64_t{77} << 32;
    TtEntry e{};
    store_entry(e, hash, 363, 10, 5, kBoundExact, 0, 4);
    store_entry(e, hash, 364, 20, 3, kBoundExact, 0, 4);
    EXPECT_EQ(e.value, 10);
    EXPECT_EQ(e.move, 363);
    store_entry(e, hash, 364, 20, 6, kBoundExact, 0, 4);
    EXPECT_EQ(e.value, 20);
    store_entry(e, uint64_t{78} << 32, 365, 30, 1, kBoundLower, 0, 4);
    EXPECT_EQ(e.value, 30);
    EXPECT_EQ(e.check_key, 78u);
}

// Distance is the larger of the column and row differences: (3, 3) to (10, 12) gives max(7, 9) =
// 9. Two cells share a line when one difference is 0 or both are equal in size.
TEST(CellGeometry, DistanceAndLines) {
    struct Case {
        int ax, ay, bx, by;
        int32_t distance;
        bool line;
    } cases[] = {
        {3, 3, 10, 12, 9, false}, {10, 2, 6, 6, 4, true},  {1, 1, 2, 3, 2, false},
        {5, 0, 5, 14, 14, true},  {0, 9, 14, 9, 14, true}, {2, 2, 9, 9, 7, true},
    };
    for (const Case& c : cases) {
        const uint16_t a = cell_index(c.ax, c.ay);
        const uint16_t b = cell_index(c.bx, c.by);
        EXPECT_EQ(cell_distance(a, b), c.distance);
        EXPECT_EQ(cell_distance(b, a), c.distance);
        EXPECT_EQ(same_line(a, b), c.line);
    }
    // Index 0 stands for no move and lies far from every point.
    EXPECT_GE(cell_distance(0, cell_index(14, 14)), 238);
    // Two board points are at most 14 apart, so a limit on the distance to the last move excludes
    // every point when there is no such move.
    EXPECT_GE(cell_distance(0, cell_index(0, 0)), 238);
}

}  // namespace
}  // namespace quorlan
