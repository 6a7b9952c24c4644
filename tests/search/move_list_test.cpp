// Move lists: the generators' cells and keys, the root picker's verdicts and ordering,
// and the inner picker's order of hash move, forced block and generated moves.

#include "engine/move_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/pattern_tables.h"
#include "engine/search_primitives.h"
#include "search_fixture.h"

namespace quorlan {
namespace {

using test::EngineTest;
using test::Points;

// Tells a move listed once from one listed twice, which a plain search would not.
int count_of(const MoveList& list, uint16_t m) {
    return static_cast<int>(std::count_if(list.entries.begin(), list.entries.end(),
                                          [m](const ScoredMove& e) { return e.move == m; }));
}

// Returns null when the move is not listed. The pointer leads into the list and is good only until
// its entries change.
const ScoredMove* find_move(const MoveList& list, uint16_t m) {
    for (const ScoredMove& e : list.entries)
        if (e.move == m) return &e;
    return nullptr;
}

// Checks for descending keys. Entries with equal keys pass in either order, so the order of ties
// needs a check of its own.
bool sorted_by_key(const MoveList& list) {
    return std::is_sorted(list.entries.begin(), list.entries.end(),
                          [](const ScoredMove& a, const ScoredMove& b) { return a.key > b.key; });
}

// A position with a single expected answer. Going by the cases below, verdict 1 is a win for the
// side to move, 2 a loss, and 0 leaves the result open.
struct RootCase {
    const char* name;
    Points black, white;  // black to move
    int verdict;
    std::pair<int, int> move;
    int32_t key;
};

class RootVerdict : public ::testing::TestWithParam<RootCase> {};

TEST_P(RootVerdict, ListsTheSingleDecisiveMove) {
    EngineTest t;
    const RootCase& c = GetParam();
    t.lay_out(c.black, c.white);
    MoveList& list = t.ai->move_lists[0];
    list.reset_list();
    EXPECT_EQ(root_moves(*t.ai, list), c.verdict);
    // A decisive move stands alone: the other candidates are not listed beside it.
    ASSERT_EQ(list.entries.size(), 1u);
    EXPECT_EQ(list.entries[0].move, cell_index(c.move.first, c.move.second));
    EXPECT_EQ(list.entries[0].key, c.key);
}

// Both sides have equally many stones, so black is to move, and stones far from the action only
// even out the numbers. In OneOpponentFivePoint black's stone at (2, 9) closes one end of white's
// four, so blocking (7, 9) holds. In TwoOpponentFivePoints both (3, 9) and (8, 9) complete five;
// one block cannot stop both, yet the list still offers the first of them.
INSTANTIATE_TEST_SUITE_P(
    Picker, RootVerdict,
    ::testing::Values(
        // The first five point in box order: column 3 comes before column 8.
        RootCase{"OwnFivePoint",
                 {{4, 3}, {5, 3}, {6, 3}, {7, 3}, {0, 14}},
                 {{3, 9}, {4, 9}, {5, 9}, {14, 14}, {0, 7}},
                 1,
                 {3, 3},
                 30000},
        RootCase{"OneOpponentFivePoint",
                 {{2, 9}, {7, 7}, {9, 5}, {0, 0}},
                 {{3, 9}, {4, 9}, {5, 9}, {6, 9}},
                 0,
                 {7, 9},
                 0},
        RootCase{"TwoOpponentFivePoints",
                 {{4, 3}, {5, 3}, {0, 14}, {14, 0}, {0, 0}},
                 {{4, 9}, {5, 9}, {6, 9}, {7, 9}, {0, 7}},
                 2,
                 {3, 9},
                 -29999},
        RootCase{"OwnOpenFourPoint", {{4, 3}, {5, 3}, {6, 3}}, {{3, 9}, {8, 9}, {14, 14}}, 1, {3, 3}, 29998}),
    [](const ::testing::TestParamInfo<RootCase>& p) { return std::string(p.param.name); });

TEST(RootMoves, OrdersByKeyWithTheHashMoveFirstThenResortsStably) {
    EngineTest t;
    t.lay_out({{7, 7}, {8, 8}}, {{6, 7}, {9, 9}});
    MoveList& list = t.ai->move_lists[0];
    list.reset_list();
    const uint16_t hash_move = cell_index(4, 4);  // a candidate three cells off, low key
    list.hash_move = hash_move;
    EXPECT_EQ(root_moves(*t.ai, list), 0);
    EXPECT_EQ(list.state, kGenerated);
    ASSERT_GT(list.entries.size(), 3u);
    EXPECT_EQ(list.entries[0].move, hash_move);
    EXPECT_TRUE(sorted_by_key(list));
    for (const ScoredMove& e : list.entries) {
        const PointRecord& r = t.ai->point_records[e.move];
        // The side to move has its own score counted twice: scores of 40 for black and 30 for
        // white give 40 + 30 + 40 = 110. The hash move gets 10000 more, which lifts it to the
        // front.
        const int32_t key = r.line_score[0] + r.line_score[1] + r.line_score[0];  // black to move
        EXPECT_EQ(e.key, e.move == hash_move ? key + 10000 : key);
    }

    // The root search's rewritten keys: p1 and p3 tie, and keep their order.
    const std::size_t n = list.entries.size();
    // The moves are saved before the keys change, because the next call reorders the entries.
    const uint16_t p1 = list.entries[0].move, p2 = list.entries[1].move, p3 = list.entries[2].move;
    for (ScoredMove& e : list.entries) e.key = 0;
    list.entries[0].key = 1010;
    list.entries[1].key = 1030;
    list.entries[2].key = 1010;
    // The list is already in the generated state, so this call only sorts again by the keys it
    // finds: 1030 first, then the two of 1010 in their earlier order. Generating anew would
    // overwrite the keys.
    EXPECT_EQ(root_moves(*t.ai, list), 0);
    ASSERT_EQ(list.entries.size(), n);
    EXPECT_EQ(list.entries[0].move, p2);
    EXPECT_EQ(list.entries[1].move, p1);
    EXPECT_EQ(list.entries[2].move, p3);
}

TEST(NextMove, HandsOutTheHashMoveThenTheForcedBlockOnly) {
    EngineTest t;
    // White has four in a row from (3, 9) to (6, 9) and black holds (2, 9), so (7, 9) is the one
    // point that stops five.
    t.lay_out({{2, 9}, {7, 7}, {9, 5}, {0, 0}}, {{3, 9}, {4, 9}, {5, 9}, {6, 9}});
    MoveList& list = t.ai->move_lists[1];
    uint16_t m = 0;

    list.reset_with(cell_index(10, 10));
    ASSERT_TRUE(next_move(*t.ai, list, m));
    // The hash move comes out before the position is examined, even though it does not block the
    // four. The forced block follows, and then the list is finished.
    EXPECT_EQ(m, cell_index(10, 10));
    ASSERT_TRUE(next_move(*t.ai, list, m));
    EXPECT_EQ(m, cell_index(7, 9));
    EXPECT_FALSE(next_move(*t.ai, list, m));

    // A hash move on an occupied point or on no point is passed over.
    for (uint16_t occupied : {cell_index(7, 7), uint16_t{0}}) {
        list.reset_with(occupied);
        ASSERT_TRUE(next_move(*t.ai, list, m));
        EXPECT_EQ(m, cell_index(7, 9));
        EXPECT_FALSE(next_move(*t.ai, list, m));
    }
}

TEST(NextMove, GeneratesSortedMovesAndRepeatsTheHashMoveInItsPlace) {
    EngineTest t;
    t.lay_out({{7, 7}, {8, 8}}, {{6, 7}, {9, 9}});
    MoveList& list = t.ai->move_lists[1];
    const uint16_t hash_move = cell_index(7, 8);
    list.reset_with(hash_move);
    std::vector<uint16_t> seen;
    uint16_t m = 0;
    while (next_move(*t.ai, list, m)) seen.push_back(m);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0], hash_move);
    EXPECT_TRUE(sorted_by_key(list));
    EXPECT_EQ(seen.size(), list.entries.size() + 1);
    // The hash move is handed out once up front and again at its place in the sorted list, so a
    // loop over next_move must expect to see it twice.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), hash_move), 2);
}

TEST(GenDefences, ListsTheAnswersToAnOpenFourAheadOfCounterFours) {
    // White (to move second) has an open three on row 3, its open-four points (4, 3) and
    // (8, 3); black makes a four at (8, 3) and (8, 2) on column 8.
    EngineTest t;
    // Black's three on column 8 is closed below by white's (8, 7), so it can become a four only
    // through (8, 3) or (8, 2). (8, 3) is also one of the points white needs.
    t.lay_out({{8, 4}, {8, 5}, {8, 6}, {0, 14}}, {{5, 3}, {6, 3}, {7, 3}, {8, 7}});
    MoveList list;
    list.reset_list();
    gen_defences(*t.ai, list);

    const uint16_t both = cell_index(8, 3);
    // The point is both a counter-four and a defence, but must appear once, with the key of a
    // defence.
    EXPECT_EQ(count_of(list, both), 1);
    const PointRecord& r = t.at(8, 3);
    // For a defence the opponent's score is the one counted twice, and the 10000 puts it ahead of
    // the counter-fours once the list is sorted.
    EXPECT_EQ(find_move(list, both)->key, r.line_score[0] + r.line_score[1] + r.line_score[1] + 10000);
    ASSERT_NE(find_move(list, cell_index(4, 3)), nullptr);
    const ScoredMove* counter = find_move(list, cell_index(8, 2));
    ASSERT_NE(counter, nullptr);
    const PointRecord& c = t.at(8, 2);
    // A counter-four counts black's own score twice and gets no bonus.
    EXPECT_EQ(counter->key, c.line_score[0] + c.line_score[1] + c.line_score[0]);

    // Black's counter-fours come first, then the defences in ascending index order.
    bool in_defences = false;
    uint16_t last = 0;
    // The list is not sorted yet, so this is the order of generation, opposite to that of the
    // keys. The first key of 10000 or more starts the defences; after it no smaller key may come,
    // and the cells must strictly ascend.
    for (const ScoredMove& e : list.entries) {
        if (e.key >= 10000) {
            EXPECT_TRUE(!in_defences || e.move > last);
            in_defences = true;
            last = e.move;
        } else {
            EXPECT_FALSE(in_defences);
            EXPECT_GE(t.ai->point_records[e.move].point_type[0], kTypeFour);
        }
    }
}

// Black's two-step win by fours ((7, 7), then (7, 8)), and a separate black four on
// column 12 far from it.
const Points kFoursBlack = {{6, 8},  {5, 9},   {4, 10}, {7, 5},  {7, 6}, {8, 9},
                            {9, 10}, {10, 11}, {12, 1}, {12, 2}, {12, 3}};
// White closes one end of every black line. (7, 7) makes a four whose only five point is (8, 6).
// After that block, (7, 8) makes two fours at once, with five at (7, 9) on the column and at (6,
// 7) on the diagonal, so one reply cannot stop both.
const Points kFoursWhite = {{3, 11},  {7, 4},  {11, 12}, {0, 0}, {14, 0}, {0, 14},
                            {14, 14}, {14, 7}, {12, 0},  {0, 7}, {14, 10}};

TEST(GenNearFours, ListsOnlyFoursOnTheLinesOfThePreviousFour) {
    EngineTest t;
    t.lay_out(kFoursBlack, kFoursWhite);
    const uint16_t four = cell_index(7, 7);
    // After the four and its block black is to move again, so the four to follow up lies two moves
    // back, not one.
    t.ai->make_move(four, MoveMode::quick);
    t.ai->make_move(cell_index(8, 6), MoveMode::quick);  // the block

    MoveList near;
    near.reset_list();
    gen_near_fours(*t.ai, near, line_offsets.data(), 32);
    EXPECT_EQ(count_of(near, cell_index(7, 8)), 1);
    for (const ScoredMove& e : near.entries) {
        // Measured from black's four and not from white's block, which was the last move played.
        EXPECT_TRUE(same_line(e.move, four) && cell_distance(e.move, four) <= 4);
        EXPECT_EQ(e.key, t.ai->point_records[e.move].line_score[0]);
    }

    MoveList all;
    all.reset_list();
    gen_fours(*t.ai, all);
    // (12, 4) is a real four, but five columns away from (7, 7) and so outside the near
    // generator's reach of four cells.
    EXPECT_EQ(count_of(all, cell_index(12, 4)), 1);
    EXPECT_EQ(count_of(near, cell_index(12, 4)), 0);
    EXPECT_GT(all.entries.size(), near.entries.size());
}

TEST(GenNearFours, NeedsTwoMovesOnTheBoard) {
    EngineTest t;
    // With one stone on the board there is no move two back, so the generator must leave the list
    // empty.
    t.lay_out({{7, 7}}, {});
    MoveList list;
    list.reset_list();
    gen_near_fours(*t.ai, list, line_offsets.data(), 32);
    EXPECT_TRUE(list.entries.empty());
}

// The lazy sort must hand out exactly the order of sort_moves, ties included, whatever
// the list's length: keys from a narrow range give many ties.
TEST(LazySort, SettlesEveryEntryToTheOrderOfSortMoves) {
    // A fixed seed gives the same lists on every run, so a failure can be repeated.
    std::mt19937 random(2024);
    for (int round = 0; round < 400; ++round) {
        const int n = static_cast<int>(random() % (MoveList::kReservedMoves + 1));
        // Keys come from 1 to 40 different values. With a spread of 1 every key is 0, and the
        // whole list is one tie.
        const int spread = 1 + static_cast<int>(random() % 40);
        MoveList lazy;
        lazy.reset_list();
        for (int k = 0; k < n; ++k) {
            // The moves are numbered 1, 2, 3 and so on, which makes each one unique. Comparing
            // moves later therefore reveals two tied entries that changed places, where comparing
            // keys would not.
            lazy.add_move(static_cast<uint16_t>(k + 1), static_cast<int32_t>(random() % spread));
        }
        // Copied before either sort begins, so both start from the same order.
        MoveList full = lazy;
        sort_moves(full);
        begin_lazy_sort(lazy);
        for (int k = 0; k < n; ++k) {
            // Entries are settled one at a time from the front, as they are when moves are handed
            // out singly, and each is compared before the next is settled.
            settle_to(lazy, static_cast<uint32_t>(k));
            ASSERT_EQ(lazy.entries[k].move, full.entries[k].move) << "length " << n << ", entry " << k;
        }
    }
}

}  // namespace
}  // namespace quorlan
