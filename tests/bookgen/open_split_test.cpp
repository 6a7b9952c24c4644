#include "tools/bookgen/open_split.h"

#include <set>

#include "bookgen/bookgen_fixture.h"
#include "tools/bookgen/book_replies.h"
#include "tools/bookgen/move_candidates.h"
#include "tools/bookgen/position_key.h"
#include "tools/bookgen/tree_writer.h"

namespace quorlan {
namespace {

using OpenSplit = BookgenFixture;

std::vector<int> line(std::string_view text) {
    std::vector<int> moves;
    EXPECT_TRUE(moves_from_text(text, moves)) << text;
    return moves;
}

bool board_is_empty() {
    for (const auto& column : game_state.board)
        for (const uint8_t c : column)
            if (c != 0) return false;
    return true;
}

// Marks the position after moves as proven or disproven.
void settle(ProofTables& tables, const std::vector<int>& moves, TableKind kind) {
    for (std::size_t i = 0; i < moves.size(); ++i)
        game_state.board[moves[i] / 15][moves[i] % 15] = static_cast<uint8_t>(i % 2 == 0 ? 1 : 2);
    add_entry(tables, {kind, canonical_key().key, 0});
    zero_game_state();
}

// Black's best move here threatens, yet leaves white some replies after which the solver
// does not win; each becomes a task of its own.
TEST_F(OpenSplit, AddsBlacksBestMoveAndEachReplyItLeavesOpen) {
    const std::vector<std::vector<int>> open{line("H8 I9 I8 G8")};
    ProofTables tables;
    LeafStats stats;
    const auto tasks = split_open(tables, stats, open, 4, 3);
    EXPECT_TRUE(board_is_empty());
    ASSERT_EQ(tasks.size(), 4u);
    EXPECT_EQ(tasks[0], open[0]);
    std::set<std::vector<int>> seen;
    for (std::size_t i = 1; i < tasks.size(); ++i) {
        ASSERT_EQ(tasks[i].size(), open[0].size() + 2);
        EXPECT_TRUE(std::equal(open[0].begin(), open[0].end(), tasks[i].begin()));
        EXPECT_EQ(tasks[i][open[0].size()], tasks[1][open[0].size()]) << "one black move for all";
        EXPECT_TRUE(seen.insert(tasks[i]).second);
    }

    // A reply already proven is not handed out again; another takes its place.
    const std::vector<int> first = tasks[1];
    settle(tables, first, TableKind::kProven);
    const auto again = split_open(tables, stats, open, 4, 3);
    EXPECT_EQ(again.size(), 4u);
    EXPECT_EQ(std::count(again.begin(), again.end(), first), 0);
    EXPECT_EQ(split_open(tables, stats, open, 2, 3).size(), 2u);
}

// Black's best move here, the live three H8 G9 Fa, leaves white two blocks; with more
// workers than that the split goes on below the first block.
TEST_F(OpenSplit, GoesDeeperWhenOneLevelDoesNotFillTheWorkers) {
    const std::vector<std::vector<int>> open{line("H8 Cb G9 Ca")};
    ProofTables tables;
    LeafStats stats;
    const auto tasks = split_open(tables, stats, open, 4, 8);
    ASSERT_EQ(tasks.size(), 4u);
    ASSERT_EQ(tasks[1].size(), 6u);
    ASSERT_EQ(tasks[2].size(), 6u);
    ASSERT_EQ(tasks[3].size(), 8u);
    EXPECT_TRUE(std::equal(tasks[1].begin(), tasks[1].end(), tasks[3].begin())) << moves_text(tasks[3]);
    EXPECT_TRUE(board_is_empty());
}

bool starts_with(const std::vector<int>& line, const std::vector<int>& prefix) {
    return line.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), line.begin());
}

// Below H8 Cb G9 Ca black's best move, the live three Fa, leaves two blocks open (the
// first split, wanted 3); the second block is then settled as kind says and the split
// made again.
struct SettledSplit {
    std::vector<int> open;
    std::vector<std::vector<int>> before;
    std::vector<std::vector<int>> after;
};

SettledSplit split_with_second_block(TableKind kind) {
    SettledSplit s{line("H8 Cb G9 Ca"), {}, {}};
    ProofTables tables;
    LeafStats stats;
    s.before = split_open(tables, stats, {s.open}, 3, 8);
    if (s.before.size() != 3) return s;
    settle(tables, s.before[2], kind);
    s.after = split_open(tables, stats, {s.open}, 3, 8);
    return s;
}

// Once one of the two blocks is proven, the search of the open position would only
// repeat the search below the other: that one is handed out instead.
TEST_F(OpenSplit, ASingleOpenReplyTakesThePlaceOfThePositionAboveIt) {
    const SettledSplit s = split_with_second_block(TableKind::kProven);
    ASSERT_EQ(s.before.size(), 3u);
    ASSERT_FALSE(s.after.empty());
    EXPECT_TRUE(starts_with(s.after[0], s.before[1])) << moves_text(s.after[0]);
    for (const auto& task : s.after) {
        EXPECT_NE(task, s.open);
        EXPECT_FALSE(starts_with(task, s.before[2])) << moves_text(task);
    }
}

// Where another black move also leaves a single reply open, the open position stays a
// task: its search may turn to that move, which no worker below the first would try.
TEST_F(OpenSplit, TwoMovesLeavingOneReplyKeepThePositionATask) {
    ProofTables tables;
    LeafStats stats;
    const std::vector<int> open = line("H8 Cb G9 Ca");
    const auto before = split_open(tables, stats, {open}, 3, 8);
    ASSERT_EQ(before.size(), 3u);
    settle(tables, before[2], TableKind::kProven);  // the first move now leaves one block

    set_up_board("H8 Cb G9 Ca");
    const int first = before[1][open.size()];
    std::vector<std::vector<int>> others;  // another move's replies, all but one to settle
    for (const int m : black_candidates(8)) {
        if (m == first) continue;
        game_state.board[m / 15][m % 15] = 1;
        const ReplyNeeds needs = replies_needing_book(tables, m, stats);
        game_state.board[m / 15][m % 15] = 0;
        if (needs.lost || needs.cells.size() < 2) continue;
        for (std::size_t i = 1; i < needs.cells.size(); ++i) {
            std::vector<int> below = open;
            below.push_back(m);
            below.push_back(needs.cells[i]);
            others.push_back(std::move(below));
        }
        break;
    }
    zero_game_state();
    ASSERT_FALSE(others.empty());
    for (const auto& below : others) settle(tables, below, TableKind::kProven);

    const auto after = split_open(tables, stats, {open}, 3, 8);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after[0], open) << moves_text(after[0]);
    EXPECT_TRUE(board_is_empty());
}

// Below the open position too, a position whose best move leaves a single reply open
// gives its place to the position after that reply: both would search one tree.
TEST_F(OpenSplit, ASingleOpenReplyDeeperDownTakesThePlaceOfThePositionAboveIt) {
    ProofTables tables;
    LeafStats stats;
    const std::vector<int> open = line("H8 Cb G9 Ca");
    const auto before = split_open(tables, stats, {open}, 12, 8);
    ASSERT_GE(before.size(), 4u);
    const std::vector<int> block = before[1];  // below it: its best move's open replies
    std::vector<std::vector<int>> below;
    for (const auto& task : before)
        if (task.size() == block.size() + 2 && starts_with(task, block)) below.push_back(task);
    ASSERT_GE(below.size(), 2u);
    for (std::size_t i = 1; i < below.size(); ++i) settle(tables, below[i], TableKind::kProven);

    const auto after = split_open(tables, stats, {open}, 4, 8);
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(std::count(after.begin(), after.end(), block), 0);
    EXPECT_TRUE(std::any_of(after.begin(), after.end(),
                            [&](const auto& task) { return starts_with(task, below[0]); }));
    EXPECT_TRUE(board_is_empty());
}

// A black move with a disproven reply is refuted: no task goes below it, though it
// leaves fewer replies open than any other.
TEST_F(OpenSplit, AMoveWithADisprovenReplyIsPassedOver) {
    const SettledSplit s = split_with_second_block(TableKind::kDisproven);
    ASSERT_EQ(s.before.size(), 3u);
    ASSERT_GE(s.after.size(), 2u);
    const std::vector<int> refuted(s.before[1].begin(), s.before[1].begin() + s.open.size() + 1);
    for (const auto& task : s.after) EXPECT_FALSE(starts_with(task, refuted)) << moves_text(task);
}

// Of black's moves, the one that leaves white the fewest unproven replies leads the
// split, however many replies it leaves in all: the others are proven already.
TEST_F(OpenSplit, FollowsTheMoveWithTheFewestUnprovenReplies) {
    const std::vector<int> open = line("H8 I9 I8 G8");
    ProofTables tables;
    LeafStats stats;
    const int first_choice = split_open(tables, stats, {open}, 2, 3).at(1)[open.size()];

    set_up_board("H8 I9 I8 G8");
    int other = -1;
    std::vector<int> replies;
    for (const int m : black_candidates(3)) {
        if (m == first_choice) continue;
        game_state.board[m / 15][m % 15] = 1;
        replies = replies_needing_book(tables, m, stats).cells;
        game_state.board[m / 15][m % 15] = 0;
        if (replies.size() >= 2) {
            other = m;
            break;
        }
    }
    ASSERT_GE(other, 0);
    zero_game_state();
    for (std::size_t i = 1; i < replies.size(); ++i) {
        std::vector<int> below = open;
        below.push_back(other);
        below.push_back(replies[i]);
        settle(tables, below, TableKind::kProven);
    }

    // Its single open reply then stands for the open position itself.
    std::vector<int> expected = open;
    expected.push_back(other);
    expected.push_back(replies[0]);
    const auto tasks = split_open(tables, stats, {open}, 2, 3);
    ASSERT_FALSE(tasks.empty());
    EXPECT_TRUE(starts_with(tasks[0], expected)) << moves_text(tasks[0]);
}

// Below a position and its mirror image lie the same positions: each is one task.
TEST_F(OpenSplit, ListsEachDeeperPositionOnceUpToSymmetry) {
    ProofTables tables;
    LeafStats stats;
    const std::vector<std::vector<int>> both{line("H8 I9 I8 G8"), line("H8 G9 G8 I8")};
    const auto tasks = split_open(tables, stats, both, 8, 3);
    EXPECT_EQ(tasks.size(), 8u);
    std::set<uint64_t> keys;
    for (std::size_t t = both.size(); t < tasks.size(); ++t) {
        const auto& task = tasks[t];
        for (std::size_t i = 0; i < task.size(); ++i)
            game_state.board[task[i] / 15][task[i] % 15] = static_cast<uint8_t>(i % 2 == 0 ? 1 : 2);
        EXPECT_TRUE(keys.insert(canonical_key().key).second) << moves_text(task);
        zero_game_state();
    }
}

// Workers to spare go to every open position in turn, not all to the first.
TEST_F(OpenSplit, DeeperPositionsComeFromEachOpenPositionInTurn) {
    ProofTables tables;
    LeafStats stats;
    const std::vector<std::vector<int>> open{line("H8 I9 I8 G8"), line("H8 H9 G9 I7")};
    const auto tasks = split_open(tables, stats, open, 4, 3);
    ASSERT_EQ(tasks.size(), 4u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(tasks[i], open[i]);
        ASSERT_EQ(tasks[2 + i].size(), open[i].size() + 2);
        EXPECT_TRUE(std::equal(open[i].begin(), open[i].end(), tasks[2 + i].begin()))
            << moves_text(tasks[2 + i]);
    }
}

// An open four on the board proves the position at once: nothing lies below it.
TEST_F(OpenSplit, APositionWonAtOnceGetsNoDeeperTasks) {
    const std::vector<std::vector<int>> open{line("G8 A1 H8 O1 I8 A3")};
    ProofTables tables;
    LeafStats stats;
    EXPECT_EQ(split_open(tables, stats, open, 40, 8), open);
    EXPECT_TRUE(board_is_empty());
}

}  // namespace
}  // namespace quorlan
