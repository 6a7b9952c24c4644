/*
 * Checks the layer that keeps, for every point and colour, line codes, scores and a type, updated
 * move by move. The main tool is check_pattern_board, which compares the kept values with a
 * recomputation and returns an empty string when they agree. Full moves keep everything current,
 * while quick moves leave the combination scores as they were, so the check after them uses the
 * scope without_combo. Moves must be taken back in reverse order, each in the mode it was made
 * with.
 */
#include "engine/pattern_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/pattern_board_check.h"

namespace quorlan {
namespace {

// A board and its pattern layer, as the engine holds them.
struct Position {
    // Declared before patterns, which is built with its address. A copied Position would still
    // point at the board of its source, so the cases hold each one through a unique_ptr and never
    // copy it.
    EngineBoard board;
    PatternBoard patterns{&board};

    const PointRecord& at(int x, int y) const { return patterns.point_records[cell_index(x, y)]; }
    void play(std::initializer_list<std::pair<int, int>> moves, MoveMode mode = MoveMode::full) {
        for (auto [x, y] : moves) patterns.make_move(cell_index(x, y), mode);
    }
};

std::vector<int> codes_of(const PointRecord& r, int colour) {
    return {r.line_codes[colour][0], r.line_codes[colour][1], r.line_codes[colour][2],
            r.line_codes[colour][3]};
}

// Everything make/unmake must restore, compared field by field.
bool same_records(const PatternBoard& a, const PatternBoard& b) {
    // Compares raw bytes over the whole array, wall cells included. The totals and type counts lie
    // outside it and need checks of their own.
    return std::memcmp(a.point_records, b.point_records, sizeof a.point_records) == 0;
}

TEST(PatternBoardTest, ResetOfTheEmptyBoard) {
    auto p = std::make_unique<Position>();
    const PatternBoard& pb = p->patterns;
    EXPECT_EQ(check_pattern_board(pb, CheckScope::everything), "");
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(pb.combo_total[c], 0);
        // All 225 points start as type 0, so the other types must count none.
        EXPECT_EQ(pb.type_count[c][0], 225);
        for (int t = 1; t < 12; ++t) EXPECT_EQ(pb.type_count[c][t], 0);
        EXPECT_EQ(codes_of(p->at(7, 7), c), (std::vector<int>{2, 2, 2, 2}));
        EXPECT_EQ(p->at(7, 7).line_score[c], 8);
        EXPECT_EQ(p->at(7, 7).combo_score[c], 0);
        EXPECT_EQ(p->at(7, 7).point_type[c], 0);
        // One diagonal through the corner has a single cell and can never hold five, hence its
        // code 0. The codes add up to the line score: 1 + 0 + 1 + 1 = 3.
        EXPECT_EQ(codes_of(p->at(0, 0), c), (std::vector<int>{1, 0, 1, 1}));
        EXPECT_EQ(p->at(0, 0).line_score[c], 3);
        EXPECT_EQ(p->at(0, 0).combo_score[c], 0);
    }
    EXPECT_EQ(pb.ply_count, 0);
}

TEST(PatternBoardTest, FirstStoneAndItsNeighbour) {
    auto p = std::make_unique<Position>();
    p->play({{7, 7}});
    const PatternBoard& pb = p->patterns;
    EXPECT_EQ(check_pattern_board(pb, CheckScope::everything), "");
    EXPECT_EQ(pb.combo_total[0], 72);
    EXPECT_EQ(pb.combo_total[1], 0);
    const PointRecord& r = p->at(8, 7);
    // Index 2 is the line along x, which (8, 7) shares with the stone. Black's code there rises
    // from 2 to 5 and white's falls from 2 to 1; the other three lines don't meet the stone and
    // keep 2.
    EXPECT_EQ(codes_of(r, 0), (std::vector<int>{2, 2, 5, 2}));
    EXPECT_EQ(r.line_score[0], 11);
    EXPECT_EQ(r.combo_score[0], 3);
    EXPECT_EQ(codes_of(r, 1), (std::vector<int>{2, 2, 1, 2}));
    EXPECT_EQ(r.line_score[1], 7);
    EXPECT_EQ(r.near_count, 1);
    EXPECT_EQ(pb.ply_count, 1);
}

TEST(PatternBoardTest, FourStonesGiveOpenThreePoints) {
    auto p = std::make_unique<Position>();
    p->play({{7, 7}, {8, 8}, {6, 7}, {9, 9}});
    const PatternBoard& pb = p->patterns;
    EXPECT_EQ(check_pattern_board(pb, CheckScope::everything), "");
    EXPECT_EQ(pb.combo_total[0], 178);
    EXPECT_EQ(pb.combo_total[1], 132);
    // 214 + 3 + 4 = 221 = 225 - 4: occupied points drop out of the counts.
    EXPECT_EQ(pb.type_count[0][0], 214);
    EXPECT_EQ(pb.type_count[0][2], 3);
    EXPECT_EQ(pb.type_count[0][4], 4);
    // These two points extend black's pair (6, 7), (7, 7) to three in a row.
    for (auto [x, y] : {std::pair{5, 7}, {8, 7}}) {
        EXPECT_EQ(p->at(x, y).line_codes[0][2], 11) << x;
        EXPECT_EQ(p->at(x, y).point_type[0], 4) << x;
    }

    // Undoing all four moves must give back the exact bytes of a new board, not merely equal
    // totals.
    for (int n = 0; n < 4; ++n) p->patterns.unmake_move(MoveMode::full);
    auto fresh = std::make_unique<Position>();
    EXPECT_EQ(pb.combo_total[0], 0);
    EXPECT_EQ(pb.combo_total[1], 0);
    EXPECT_TRUE(same_records(pb, fresh->patterns));
    EXPECT_EQ(std::memcmp(pb.type_count, fresh->patterns.type_count, sizeof pb.type_count), 0);
}

TEST(PatternBoardTest, QuickMoveLeavesCombinationScoresAlone) {
    auto p = std::make_unique<Position>();
    p->play({{7, 7}, {8, 8}, {6, 7}});
    PatternBoard& pb = p->patterns;
    auto before = std::make_unique<Position>();
    before->play({{7, 7}, {8, 8}, {6, 7}});

    pb.make_move(cell_index(9, 9), MoveMode::quick);
    EXPECT_EQ(check_pattern_board(pb, CheckScope::without_combo), "");
    // The totals still describe the position before the quick move, which is why the scope above
    // leaves them out.
    EXPECT_EQ(pb.combo_total[0], before->patterns.combo_total[0]);
    EXPECT_EQ(pb.combo_total[1], before->patterns.combo_total[1]);
    EXPECT_EQ(p->at(8, 7).combo_score[0], before->at(8, 7).combo_score[0]);
    EXPECT_EQ(p->at(8, 7).line_codes[0][2], 11);  // the codes are current

    // Has to be quick as well: the move changed no combination scores, so there are none to put
    // back. Afterwards the full check holds again.
    pb.unmake_move(MoveMode::quick);
    EXPECT_EQ(check_pattern_board(pb, CheckScope::everything), "");
    EXPECT_TRUE(same_records(pb, before->patterns));
}

TEST(PatternBoardTest, StoneBesideTheWallTouchesOnlyEmptyPlayingCells) {
    auto p = std::make_unique<Position>();
    p->play({{1, 0}});
    auto before = std::make_unique<Position>();
    before->play({{1, 0}});
    p->play({{0, 0}});
    for (int i = 0; i < kCellArea; ++i) {
        const bool empty_playing = p->board.cells[i] == kEmptyCell;
        if (empty_playing) continue;
        // Walls and the occupied (1, 0) keep their records; (0, 0) is frozen as it was.
        if (i == cell_index(0, 0)) {
            // Only the bytes ahead of near_count are compared, so that field and whatever follows
            // it may change even on cells that are no longer empty.
            ASSERT_EQ(std::memcmp(&p->patterns.point_records[i], &before->patterns.point_records[i],
                                  offsetof(PointRecord, near_count)),
                      0);
            continue;
        }
        ASSERT_EQ(std::memcmp(&p->patterns.point_records[i], &before->patterns.point_records[i],
                              offsetof(PointRecord, near_count)),
                  0)
            << i;
    }
    EXPECT_EQ(check_pattern_board(p->patterns, CheckScope::everything), "");
}

// Random games, made and taken back, checked against the from-scratch recomputation
// after every step. The quick variant plays a few full moves, then quick ones on top, as
// the threat search does.
void stress(MoveMode mode, unsigned seed) {
    // One board serves all the games, so each must end exactly empty or the next starts from a
    // wrong position.
    auto p = std::make_unique<Position>();
    PatternBoard& pb = p->patterns;
    std::mt19937 rng(seed);
    for (int game = 0; game < 12; ++game) {
        std::vector<uint16_t> cells;
        for (int x = 0; x < 15; ++x)
            for (int y = 0; y < 15; ++y) cells.push_back(cell_index(x, y));
        std::shuffle(cells.begin(), cells.end(), rng);
        // Start near the middle sometimes, so that threats build up.
        const int length = game % 3 == 0 ? 225 : 20 + static_cast<int>(rng() % 60);
        // In full mode the prefix is the whole game. In quick mode it is 0 to 11 moves, and as a
        // game has at least 20, quick moves always follow.
        const int full_prefix = mode == MoveMode::full ? length : static_cast<int>(rng() % 12);

        auto snapshot = std::make_unique<Position>();
        for (int n = 0; n < length; ++n) {
            const MoveMode m = n < full_prefix ? MoveMode::full : mode;
            // Replays the full moves alone to keep the totals that the quick moves must leave
            // untouched. In full mode n never reaches the prefix length, so the snapshot stays
            // unused.
            if (n == full_prefix) {
                snapshot->patterns.reset();
                for (int k = 0; k < n; ++k) snapshot->patterns.make_move(cells[k], MoveMode::full);
            }
            pb.make_move(cells[n], m);
            // A failed ASSERT returns from stress at once, which is why the function is void; the
            // message names the seed, game and move needed to repeat it.
            ASSERT_EQ(check_pattern_board(
                          pb, m == MoveMode::full ? CheckScope::everything : CheckScope::without_combo),
                      "")
                << "seed " << seed << " game " << game << " move " << n;
            if (m == MoveMode::quick) {
                ASSERT_EQ(pb.combo_total[0], snapshot->patterns.combo_total[0]);
            }
            // Take back a few now and then and play on.
            if (rng() % 7 == 0 && n > 0) {
                const MoveMode last = n < full_prefix ? MoveMode::full : mode;
                pb.unmake_move(last);
                // Moves 0 to n - 1 remain. With a prefix of 5, undoing move 5 leaves only full
                // moves, so everything is checked; undoing move 6 leaves the quick move 5, so the
                // combination scores are left out.
                ASSERT_EQ(check_pattern_board(
                              pb, n - 1 < full_prefix ? CheckScope::everything : CheckScope::without_combo),
                          "");
                pb.make_move(cells[n], last);
            }
        }
        for (int n = length - 1; n >= 0; --n) {
            pb.unmake_move(n < full_prefix ? MoveMode::full : mode);
            // After move n is undone the last one left is n - 1, which is quick exactly when n is
            // above the prefix.
            const bool quick_left = n > full_prefix;
            ASSERT_EQ(
                check_pattern_board(pb, quick_left ? CheckScope::without_combo : CheckScope::everything), "")
                << "seed " << seed << " game " << game << " unmake " << n;
        }
        auto fresh = std::make_unique<Position>();
        ASSERT_TRUE(same_records(pb, fresh->patterns));
        ASSERT_EQ(pb.combo_total[0], 0);
        ASSERT_EQ(pb.combo_total[1], 0);
    }
}

TEST(PatternBoardTest, RandomPlayAndUndoInFullMode) {
    // A fixed seed replays the same games on every run, so a failure can be reproduced.
    stress(MoveMode::full, 20240601);
}
TEST(PatternBoardTest, RandomPlayAndUndoInQuickMode) {
    stress(MoveMode::quick, 31337);
}

TEST(PatternBoardDeathTest, MakingAMoveOnAnOccupiedCellIsCaughtInDebugBuilds) {
    auto p = std::make_unique<Position>();
    p->play({{7, 7}});
    // Expects the process to die only where NDEBUG is not defined; otherwise the statement simply
    // runs, and the position is thrown away afterwards.
    EXPECT_DEBUG_DEATH(p->patterns.make_move(cell_index(7, 7), MoveMode::full), "");
}

TEST(PatternBoardTest, ResetAfterPlayEqualsAFreshBoard) {
    auto p = std::make_unique<Position>();
    p->play({{7, 7}, {8, 8}, {6, 7}, {9, 9}, {5, 7}});
    p->patterns.reset();
    auto fresh = std::make_unique<Position>();
    EXPECT_TRUE(same_records(p->patterns, fresh->patterns));
    // The reset reaches through to the board underneath as well, or the stones would remain while
    // the records said empty.
    EXPECT_EQ(p->board.hash, 0u);
    EXPECT_EQ(check_pattern_board(p->patterns, CheckScope::everything), "");
}

}  // namespace
}  // namespace quorlan
