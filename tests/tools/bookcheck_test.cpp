#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "book/board_symmetry.h"
#include "book/book_fixture.h"
#include "book/tree_lookup.h"
#include "book/tree_resource.h"
#include "game/coord.h"
#include "game/game_state.h"
#include "solver/move_judgement.h"
#include "solver/solver_search.h"
#include "support/recording_view.h"
#include "tools/bookcheck/book_changes.h"
#include "tools/bookcheck/book_index.h"
#include "tools/bookcheck/book_walk.h"
#include "tools/bookcheck/check_tasks.h"
#include "tools/bookcheck/checkpoint_file.h"

namespace quorlan {
namespace {

// Walks every white reply from a start position with white to move.
class BookWalkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zero_game_state();
        unload_tree();
    }
    void TearDown() override { unload_tree(); }

    WalkTotals walk_from(const std::string& start, WalkMode mode = WalkMode::kShortcuts,
                         bool frontier = false) {
        CheckPlan plan;
        plan.start = start;
        std::string why;
        EXPECT_TRUE(set_up_start(plan, why)) << why;
        const BookIndex index(SureWinTree);
        BookWalk walk([this](const std::string& line) { failures.push_back(line); }, index, mode);
        walk.set_progress(&progress);
        walk.set_frontier(frontier);
        const WalkTotals t = walk.white_to_move();
        EXPECT_EQ(progress.exchange(0), t.positions) << "the live count adds up to the totals";
        return t;
    }

    testing::RecordingView view;
    std::vector<std::string> failures;
    std::atomic<int64_t> progress{0};
};

TEST_F(BookWalkTest, AnOpenFourWinsAgainstEveryReply) {
    const WalkTotals t = walk_from("H8 A1 I8 A2 J8 A3 K8");
    EXPECT_EQ(t.failures, 0);
    EXPECT_EQ(t.positions, 225 - 7);
    EXPECT_EQ(t.longest, 9);
    EXPECT_TRUE(failures.empty());
}

TEST_F(BookWalkTest, ReportsTheRepliesAfterWhichBlackHasNoMove) {
    const WalkTotals t = walk_from("H8 A1 I8 A2 J8");  // an open three: blocking it ends black's attack
    EXPECT_EQ(failures, (std::vector<std::string>{"H8 A1 I8 A2 J8 G8 : black has no move",
                                                  "H8 A1 I8 A2 J8 K8 : black has no move"}));
    EXPECT_EQ(t.failures, 2);
    EXPECT_GT(t.positions, 1000) << "the solver's lines are followed against every reply";
}

TEST_F(BookWalkTest, TheBookIsAskedBeforeTheSolver) {
    // After white blocks at G8 the book plays K8 (a four), so the line goes on past it.
    const uint8_t bytes[] = {0x0E, 0x88, 0x0E, 0x11, 0x0E, 0x98, 0x0E, 0x12, 0x0E, 0xA8, 0x0E,
                             0x78, 0x0E, 0xB8, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
    SureWinTree = parse_tree_text(expand_tree_bytes(bytes));
    ASSERT_NE(SureWinTree, nullptr);
    walk_from("H8 A1 I8 A2 J8");
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].rfind("H8 A1 I8 A2 J8 G8 K8 L8", 0), 0u) << failures[0];
    EXPECT_EQ(failures[1], "H8 A1 I8 A2 J8 K8 : black has no move");
}

// The frontier check answers every reply at the book's positions and stops at the
// solver's first move: here both failures lie right beyond the book.
TEST_F(BookWalkTest, TheFrontierStopsWhereTheBookDoes) {
    const uint8_t bytes[] = {0x0E, 0x88, 0x0E, 0x11, 0x0E, 0x98, 0x0E, 0x12, 0x0E, 0xA8, 0x0E,
                             0x78, 0x0E, 0xB8, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
    SureWinTree = parse_tree_text(expand_tree_bytes(bytes));
    ASSERT_NE(SureWinTree, nullptr);
    const WalkTotals full = walk_from("H8 A1 I8 A2 J8");
    failures.clear();
    const WalkTotals frontier = walk_from("H8 A1 I8 A2 J8", WalkMode::kShortcuts, true);
    EXPECT_EQ(failures, (std::vector<std::string>{"H8 A1 I8 A2 J8 G8 K8 L8 : black has no move",
                                                  "H8 A1 I8 A2 J8 K8 : black has no move"}));
    EXPECT_EQ(frontier.failures, 2);
    // The start's replies, and after G8 and the book's K8 every reply once more.
    EXPECT_EQ(frontier.positions, (225 - 5) + (225 - 7));
    EXPECT_LT(frontier.positions, full.positions);
}

TEST_F(BookWalkTest, RandomLinesEndInAFiveOrAFailure) {
    CheckPlan plan;
    plan.start = "H8 A1 I8 A2 J8 A3 K8";
    std::string why;
    ASSERT_TRUE(set_up_start(plan, why));
    const BookIndex index(SureWinTree);
    BookWalk walk([this](const std::string& line) { failures.push_back(line); }, index);
    int n = 0;
    const WalkTotals t =
        walk.random_line([&](const std::vector<int>& empty) { return empty[n++ % empty.size()]; });
    EXPECT_EQ(t.failures, 0);
    EXPECT_EQ(t.longest, 9);
    EXPECT_EQ(game_record.moveCount, 7) << "the line is taken back";
}

// The shortcuts must leave every result as the plain walk finds it: the totals, and the
// failing lines in their order.
struct SameResultCase {
    const char* name;
    const char* book;  // move notation, "" for none
    const char* start;
};

class ShortcutTest : public BookWalkTest, public ::testing::WithParamInterface<SameResultCase> {};

TEST_P(ShortcutTest, TheWalkGivesThePlainWalksResults) {
    const SameResultCase& c = GetParam();
    if (*c.book) SureWinTree = parse_tree_text(testing::bracket_text(c.book));
    const WalkTotals plain = walk_from(c.start, WalkMode::kPlain);
    const std::vector<std::string> plain_failures = std::move(failures);
    failures.clear();
    const WalkTotals fast = walk_from(c.start);
    EXPECT_EQ(fast.positions, plain.positions);
    EXPECT_EQ(fast.failures, plain.failures);
    EXPECT_EQ(fast.longest, plain.longest);
    EXPECT_EQ(failures, plain_failures);
}

const SameResultCase kSameResultCases[] = {
    {"an_open_four", "", "H8 A1 I8 A2 J8 A3 K8"},
    {"fours_on_both_sides", "", "H8 A1 I8 A2 J8 A3 L8 A4 Of"},
    {"white_has_a_five_beside_an_open_four", "", "H8 A1 I8 A2 J8 A3 K8 A4 Of"},
    // White blocks at K8, the book plays M8, and black has no move after any reply.
    {"the_book_plays_on_after_a_block", "H8[A1[I8[A2[J8[A3[L8[K8[M8]]]]]]]]", "H8 A1 I8 A2 J8 A3 L8"},
    // After B5 the book plays C5, not one of black's fives, and that line is walked.
    {"the_book_answers_beside_a_five", "H8[A1[I8[A2[J8[A3[K8[B5[C5]]]]]]]]", "H8 A1 I8 A2 J8 A3 K8"},
};
INSTANTIATE_TEST_SUITE_P(Cases, ShortcutTest, ::testing::ValuesIn(kSameResultCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(BookWalkTest, AReplyTheBookAnswersIsWalkedEvenWhenBlackHasAFive) {
    SureWinTree = parse_tree_text(testing::bracket_text("H8[A1[I8[A2[J8[A3[K8[B5[C5]]]]]]]]"));
    const WalkTotals t = walk_from("H8 A1 I8 A2 J8 A3 K8");
    EXPECT_EQ(t.failures, 0);
    EXPECT_EQ(t.longest, 11) << "B5 C5, a reply and the five";
    EXPECT_EQ(t.positions, (225 - 7) + (225 - 9));
}

TEST_F(BookWalkTest, RandomLinesAreTheSameWithAndWithoutTheShortcuts) {
    SureWinTree = parse_tree_text(testing::bracket_text("H8[A1[I8[A2[J8[G8[K8[L8[M8]]]]]]]]"));
    const BookIndex index(SureWinTree);
    for (const char* start : {"H8 A1 I8 A2 J8", "H8 A1 I8 A2 J8 A3 K8"}) {
        CheckPlan plan;
        plan.start = start;
        std::string why;
        ASSERT_TRUE(set_up_start(plan, why)) << why;
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            std::vector<std::string> lines[2];
            WalkTotals totals[2];
            for (const WalkMode mode : {WalkMode::kPlain, WalkMode::kShortcuts}) {
                const int m = mode == WalkMode::kPlain ? 0 : 1;
                BookWalk walk([&](const std::string& line) { lines[m].push_back(line); }, index, mode);
                std::mt19937_64 random(seed);
                totals[m] = walk.random_line([&](const std::vector<int>& empty) {
                    return empty[std::uniform_int_distribution<std::size_t>(0, empty.size() - 1)(random)];
                });
            }
            EXPECT_EQ(totals[1].positions, totals[0].positions) << start << " seed " << seed;
            EXPECT_EQ(totals[1].failures, totals[0].failures) << start << " seed " << seed;
            EXPECT_EQ(totals[1].longest, totals[0].longest) << start << " seed " << seed;
            EXPECT_EQ(lines[1], lines[0]) << start << " seed " << seed;
        }
    }
}

// Positions with black to move, written as records from the empty board.
class BlackPositionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zero_game_state();
        game_state.whoFirst = 'C';
        reset_game();
        unload_tree();
    }
    void TearDown() override { unload_tree(); }
    // Plays stones in turn from black.
    static void play_stones(const std::vector<int>& black, const std::vector<int>& white) {
        game_state.whoFirst = 'C';
        reset_game();
        for (std::size_t i = 0; i < std::max(black.size(), white.size()); ++i) {
            if (i < black.size()) play_move(1, black[i] / 15, black[i] % 15, "null");
            if (i < white.size()) play_move(2, white[i] / 15, white[i] % 15, "null");
        }
    }
    // Plays "H8 I8 I7" in turn from black.
    static void play_record(std::string_view record) {
        game_state.whoFirst = 'C';
        reset_game();
        for (std::size_t i = 0; i + 1 < record.size(); ++i) {
            if (record[i] == ' ') continue;
            play_move(game_state.sideToMove, di_cover_char_1(record[i]), di_cover_char_2(record[i + 1]),
                      "null");
            ++i;
        }
    }
    static std::string point_text(int cell) { return {column_char(cell / 15), row_char(cell % 15)}; }

    testing::RecordingView view;
};

struct FiveCase {
    const char* name;
    const char* record;  // from black, alternating
    int colour;
    const char* points;  // the five points in the order x, then y
};

class FivePointTest : public BlackPositionTest, public ::testing::WithParamInterface<FiveCase> {};

TEST_P(FivePointTest, FindsEveryPointThatMakesFive) {
    const FiveCase& c = GetParam();
    play_record(c.record);
    const FivePoints f = five_points(c.colour);
    std::string points;
    for (int i = 0; i < 225; ++i)
        if (f.at[i]) points += (points.empty() ? "" : " ") + point_text(i);
    EXPECT_EQ(points, c.points);
    EXPECT_EQ(f.count, static_cast<int>(std::count(f.at.begin(), f.at.end(), true)));
    EXPECT_EQ(f.first,
              f.count ? static_cast<int>(std::find(f.at.begin(), f.at.end(), true) - f.at.begin()) : -1);
}

// clang-format off
const FiveCase kFiveCases[] = {
    {"open_four",           "H8 A1 I8 A2 J8 A3 K8",       1, "G8 L8"},
    {"broken_four",         "H8 A1 I8 A2 J8 A3 L8",       1, "K8"},
    {"four_at_the_edge",    "A8 H1 B8 H2 C8 H3 D8",       1, "E8"},
    {"blocked_four",        "H8 G8 I8 A2 J8 A3 K8",       1, "L8"},
    {"the_point_of_a_six",  "H8 A1 I8 A3 J8 A5 L8 A7 M8", 1, "K8"},
    {"diagonal_four",       "E5 A1 F6 A2 G7 A3 H8",       1, "D4 I9"},
    {"a_three_is_not_yet",  "H8 A1 I8 A2 J8",             1, ""},
    {"white_four",          "H8 A1 I8 A2 J8 A3 C8 A4",    2, "A5"},
    {"one_point_for_two_fours", "H8 A1 J8 B1 L8 D1 N8 E1 H6 C2 J6 C3 L6 C4 N6 C5", 2, "C6 C1"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Cases, FivePointTest, ::testing::ValuesIn(kFiveCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(BlackPositionTest, FivePointsAreWhereGoJudgesFive) {
    // Crowded random boards (not games): many runs of four, some of them fives already.
    std::mt19937 random(7);
    for (int board = 0; board < 300; ++board) {
        for (auto& column : game_state.board) column.fill(0);
        for (int x = 0; x < 15; ++x)
            for (int y = 0; y < 15; ++y) {
                const auto roll = random() % 10;
                game_state.board[x][y] = roll < 4 ? 1 : roll < 7 ? 2 : 0;
            }
        for (const int colour : {1, 2}) {
            const FivePoints f = five_points(colour);
            for (int i = 0; i < 225; ++i)
                ASSERT_EQ(f.at[i], go(i / 15, i % 15, colour, 3 - colour) == 1)
                    << "board " << board << " colour " << colour << " at " << point_text(i);
        }
    }
}

struct SolverFiveCase {
    const char* name;
    const char* record;  // black to move, black with a five point
};

class SolverFiveTest : public BlackPositionTest, public ::testing::WithParamInterface<SolverFiveCase> {};

// The walk counts a five for black wherever black has a five point and the book cannot
// answer: the solver plays the first of them before anything else.
TEST_P(SolverFiveTest, TheSolverPlaysBlacksFirstFivePoint) {
    play_record(GetParam().record);
    ASSERT_EQ(game_state.sideToMove, 1);
    const FivePoints black = five_points(1);
    ASSERT_GT(black.count, 0);
    int x = -1, y = -1;
    EXPECT_EQ(Solver(1, 2, 1, x, y), kSolverFive);
    EXPECT_EQ(point_text(x * 15 + y), point_text(black.first));
    const BookIndex index(SureWinTree);
    const BlackMove fast = black_policy(index);
    const BlackMove plain = black_policy();
    EXPECT_EQ(fast.source, plain.source);
    EXPECT_EQ(point_text(fast.x * 15 + fast.y), point_text(plain.x * 15 + plain.y));
}

// clang-format off
const SolverFiveCase kSolverFiveCases[] = {
    {"an_open_four",                  "H8 A1 I8 A2 J8 C1 K8 A3"},
    {"white_has_a_four_too",          "H8 A1 I8 A2 J8 A3 L8 A4"},
    {"white_has_an_open_four",        "H8 B2 I8 C3 J8 D4 L8 E5"},
    {"white_has_a_live_three",        "H8 H9 I8 I9 J8 J9 K8 F2"},
    {"the_point_makes_six",           "H8 A1 I8 A3 J8 A5 L8 A7 M8 Ab"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Cases, SolverFiveTest, ::testing::ValuesIn(kSolverFiveCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The index against find itself: on book positions, their images and other move orders
// both answer; on positions near them and random ones, the index says no only where
// find answers 0.
class BookIndexTest : public BlackPositionTest {
  protected:
    struct Tally {
        int negatives = 0;
        int answers = 0;
    };
    // Black to move on the board as it stands.
    void check(const BookIndex& index, bool book_position, Tally& tally) {
        ASSERT_EQ(game_state.sideToMove, 1);
        const bool may = index.may_answer();
        int x = -1, y = -1;
        const int found = find(x, y, 1);
        if (!may) {
            ++tally.negatives;
            EXPECT_EQ(found, 0) << record_text();
        }
        if (found == 1) ++tally.answers;
        if (book_position) {
            EXPECT_EQ(found, 1) << record_text();
            EXPECT_TRUE(may) << record_text();
        }
    }
    // The stones of every path that ends in a white node with replies.
    static std::vector<std::vector<int>> answered_paths(const TreeNode* list, std::vector<int> path = {}) {
        std::vector<std::vector<int>> paths;
        for (const TreeNode* n = list; n; n = n->next) {
            std::vector<int> p = path;
            p.push_back(n->x * 15 + n->y);
            if (n->colour == 2 && n->child) paths.push_back(p);
            for (auto& q : answered_paths(n->child, p)) paths.push_back(std::move(q));
        }
        return paths;
    }
    static void split(const std::vector<int>& path, std::vector<int>& black, std::vector<int>& white) {
        black.clear();
        white.clear();
        for (std::size_t i = 0; i < path.size(); ++i) (i % 2 == 0 ? black : white).push_back(path[i]);
    }

    // A seeded book near the centre: black nodes have one to three white replies, white
    // nodes one black answer, some nodes of either colour none, no cell twice on a path.
    static std::string random_book(std::mt19937& random, int depth, std::vector<int>& path, bool black) {
        const int width = black ? 1 : 1 + static_cast<int>(random() % 3);
        std::string text;
        for (int k = 0; k < width; ++k) {
            int cell;
            do {
                cell = static_cast<int>((4 + random() % 7) * 15 + 4 + random() % 7);
            } while (std::count(path.begin(), path.end(), cell) > 0);
            if (!text.empty()) text += ' ';
            text += point_text(cell);
            if (depth > 1 && random() % 8 != 0) {
                path.push_back(cell);
                text += "[" + random_book(random, depth - 1, path, !black) + "]";
                path.pop_back();
            }
        }
        return text;
    }
};

TEST_F(BookIndexTest, SaysNoOnlyWhereFindAnswersNothing) {
    std::mt19937 random(11);
    const std::vector<std::string> books = {
        "H8[I9[G7] I8[I7[J6[G9] H7[G7[F6[E5[D4[C3]]]]]]] K8[J9[L7[M6]]]]",
        [&] {
            std::vector<int> path{7 * 15 + 7};
            return "H8[" + random_book(random, 9, path, false) + "]";
        }(),
        [&] {
            std::vector<int> path{7 * 15 + 7};
            return "H8[" + random_book(random, 7, path, false) + "]";
        }(),
    };
    for (const std::string& book : books) {
        unload_tree();
        SureWinTree = parse_tree_text(testing::bracket_text(book));
        ASSERT_NE(SureWinTree, nullptr);
        const BookIndex index(SureWinTree);
        ASSERT_TRUE(index.usable());
        Tally tally;
        std::vector<int> black, white;
        for (const std::vector<int>& path : answered_paths(SureWinTree)) {
            split(path, black, white);
            // The path in its own order, then under every transform in another order.
            play_stones(black, white);
            check(index, true, tally);
            for (int type = 1; type <= 8; ++type) {
                std::vector<int> b = black, w = white;
                for (std::vector<int>* side : {&b, &w})
                    for (int& c : *side) {
                        int u = 0, v = 0;
                        spin_point(c / 15, c % 15, u, v, type);
                        c = u * 15 + v;
                    }
                std::shuffle(b.begin(), b.end(), random);
                std::shuffle(w.begin(), w.end(), random);
                play_stones(b, w);
                check(index, true, tally);
            }
            // Near it: one stone moved, two colours swapped, a pair added or taken off.
            for (int trial = 0; trial < 12; ++trial) {
                std::vector<int> b = black, w = white;
                const auto empty_cell = [&] {
                    int cell;
                    do {
                        cell = static_cast<int>((3 + random() % 9) * 15 + 3 + random() % 9);
                    } while (std::count(b.begin(), b.end(), cell) + std::count(w.begin(), w.end(), cell) > 0);
                    return cell;
                };
                std::vector<int>& side = trial % 2 ? b : w;
                switch (trial % 4) {
                    case 0:
                    case 1:
                        side[random() % side.size()] = empty_cell();
                        break;
                    case 2:
                        std::swap(b[random() % b.size()], w[random() % w.size()]);
                        break;
                    default:
                        if (w.size() > 1 && random() % 2) {
                            b.erase(b.begin() + static_cast<long>(random() % b.size()));
                            w.erase(w.begin() + static_cast<long>(random() % w.size()));
                        } else {
                            b.push_back(empty_cell());
                            w.push_back(empty_cell());
                        }
                }
                play_stones(b, w);
                check(index, false, tally);
            }
        }
        // Random positions near the centre.
        for (int trial = 0; trial < 300; ++trial) {
            std::vector<int> cells;
            const int pairs = 1 + static_cast<int>(random() % 6);
            while (static_cast<int>(cells.size()) < 2 * pairs) {
                const int cell = static_cast<int>((4 + random() % 7) * 15 + 4 + random() % 7);
                if (std::count(cells.begin(), cells.end(), cell) == 0) cells.push_back(cell);
            }
            split(cells, black, white);
            play_stones(black, white);
            check(index, false, tally);
        }
        EXPECT_GT(tally.negatives, 0) << "the index turns some positions away";
        EXPECT_GT(tally.answers, 0);
    }
}

// With white to move, the index may say at once that no reply leads into the book: then
// may_answer must say no after every reply. Book paths less one white stone (in their
// own orientation and another) must not be turned away.
TEST_F(BookIndexTest, TurnsAwayAllRepliesOnlyWhereEachIsTurnedAway) {
    std::mt19937 random(5);
    std::vector<int> start{7 * 15 + 7};
    unload_tree();
    SureWinTree = parse_tree_text(testing::bracket_text("H8[" + random_book(random, 9, start, false) + "]"));
    ASSERT_NE(SureWinTree, nullptr);
    const BookIndex index(SureWinTree);
    ASSERT_TRUE(index.usable());
    int turned_away = 0;
    const auto check_replies = [&](bool leads_into_book) {
        ASSERT_EQ(game_state.sideToMove, 2);
        const BoardStones stones = board_stones();
        const bool some = index.some_reply_may_answer(stones, game_record.moveCount);
        if (leads_into_book) {
            EXPECT_TRUE(some) << record_text();
        }
        if (some) return;
        ++turned_away;
        for (int z = 0; z < 225; ++z) {
            if (game_state.board[z / 15][z % 15] != 0) continue;
            BoardStones after = stones;
            after.key.toggle(2, z);
            ++after.white;
            EXPECT_FALSE(index.may_answer(after, game_record.moveCount + 1)) << record_text() << " + " << z;
        }
    };
    std::vector<int> black, white;
    for (const std::vector<int>& path : answered_paths(SureWinTree)) {
        split(path, black, white);
        for (std::size_t i = 0; i < white.size(); ++i) {
            std::vector<int> w = white;
            w.erase(w.begin() + static_cast<long>(i));
            play_stones(black, w);
            check_replies(true);
            const int type = 1 + static_cast<int>(random() % 8);
            std::vector<int> b = black;
            for (std::vector<int>* side : {&b, &w})
                for (int& c : *side) {
                    int u = 0, v = 0;
                    spin_point(c / 15, c % 15, u, v, type);
                    c = u * 15 + v;
                }
            play_stones(b, w);
            check_replies(true);
            // A black stone moved: the stones of no path less one, as a rule.
            const int cell = static_cast<int>((3 + random() % 9) * 15 + 3 + random() % 9);
            if (std::count(b.begin(), b.end(), cell) + std::count(w.begin(), w.end(), cell) == 0) {
                b[random() % b.size()] = cell;
                play_stones(b, w);
                check_replies(false);
            }
        }
    }
    EXPECT_GT(turned_away, 0);
}

TEST_F(BookIndexTest, PathsAreKeptByTheirStonesNotTheColourOfTheirLastNode) {
    // Colours that do not alternate: black H8, white I8 and I7, black J6 last, then G9.
    SureWinTree = parse_tree_text(testing::bracket_text("H8[I8[I7[J6[G9]]]]"));
    ASSERT_NE(SureWinTree, nullptr);
    TreeNode* i7 = SureWinTree->child->child;
    i7->colour = 2;
    i7->child->colour = 1;
    const BookIndex index(SureWinTree);
    ASSERT_TRUE(index.usable());
    play_record("H8 I8 J6 I7");
    int x = -1, y = -1;
    ASSERT_EQ(find(x, y, 1), 1);
    EXPECT_TRUE(index.may_answer());
}

struct DamageCase {
    const char* name;
    const char* book;
    std::function<void(TreeNode*)> damage;
    const char* answered;  // a record find answers although no path has its stones, or ""
};

class DamagedBookTest : public BookIndexTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedBookTest, TurnsTheIndexOff) {
    const DamageCase& c = GetParam();
    SureWinTree = parse_tree_text(testing::bracket_text(c.book));
    ASSERT_NE(SureWinTree, nullptr);
    c.damage(SureWinTree);
    const BookIndex index(SureWinTree);
    EXPECT_FALSE(index.usable());
    EXPECT_EQ(index.size(), 0u);
    if (*c.answered) {
        play_record(c.answered);
        int x = -1, y = -1;
        EXPECT_EQ(find(x, y, 1), 1);
        EXPECT_TRUE(index.may_answer());
    }
    std::mt19937 random(3);
    for (int trial = 0; trial < 50; ++trial) {
        std::vector<int> cells;
        while (cells.size() < 4) {
            const int cell = static_cast<int>(random() % 225);
            if (std::count(cells.begin(), cells.end(), cell) == 0) cells.push_back(cell);
        }
        play_stones({cells[0], cells[1]}, {cells[2], cells[3]});
        EXPECT_TRUE(index.may_answer());
    }
}

const DamageCase kDamageCases[] = {
    // H8 twice on one path: black's H8, white's I8, black's H8 and white's J8 stand on a
    // board of H8, I8, J8 and any other black stone.
    {"a_cell_twice_on_a_path", "H8[I8[H8[J8[K8]]]]", [](TreeNode*) {}, "H8 I8 A1 J8"},
    {"a_colour_that_is_neither", "H8[I8[I7[J6[G9]]]]", [](TreeNode* root) { root->child->colour = 3; }, ""},
    {"a_cell_off_the_board", "H8[I8[I7[J6[G9]]]]", [](TreeNode* root) { root->child->child->x = 15; }, ""},
};
INSTANTIATE_TEST_SUITE_P(Cases, DamagedBookTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(BookIndexTest, AnotherTreeInPlaceIsAskedInFull) {
    const TreePtr first(parse_tree_text(testing::bracket_text("H8[I8[I7]]")));
    const BookIndex index(first.get());
    SureWinTree = first.get();
    play_record("H8 K8");
    EXPECT_FALSE(index.may_answer());
    SureWinTree = parse_tree_text(testing::bracket_text("H8[K8[I7]]"));
    int x = -1, y = -1;
    EXPECT_EQ(find(x, y, 1), 1);
    EXPECT_TRUE(index.may_answer()) << "the index belongs to the first tree";
}
TEST(BookOrder, TwoAnswersForTheSameStonesAreAConflict) {
    testing::RecordingView view;
    // H8, then white I8 / black I7 / white G9 -> black J6, and the same stones with
    // white G9 first and I8 last -> black K5.
    const uint8_t consistent[] = {0x0E, 0x88, 0x0E, 0x98, 0x0E, 0x97, 0x0E, 0x79,
                                  0x0E, 0xA6, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
    const uint8_t conflicting[] = {0x0E, 0x88, 0x0E, 0x98, 0x0E, 0x97, 0x0E, 0x79, 0x0E,
                                   0xA6, 0x0F, 0x0F, 0x0F, 0x79, 0x0E, 0x97, 0x0E, 0x98,
                                   0x0E, 0xB5, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
    TreePtr a(parse_tree_text(expand_tree_bytes(consistent)));
    TreePtr b(parse_tree_text(expand_tree_bytes(conflicting)));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(book_order_conflicts(a.get()), 0);
    EXPECT_EQ(book_order_conflicts(b.get()), 1);
}

// A changed book and the first white replies whose frontier tasks must be walked again.
struct BookChangeCase {
    const char* name;
    const char* old_book;
    const char* new_book;
    std::vector<const char*> anew;  // one first reply per class that must be walked again
};
const BookChangeCase kBookChangeCases[] = {
    {"TheSameBook", "H8[G8[G9[F9[Fa]]] Fb[I7]]", "H8[G8[G9[F9[Fa]]] Fb[I7]]", {}},
    // Only Cb: the old book reaches no board one white stone away from H8 Cb G9 Fb.
    {"ANewFirstReply", "H8[G8[G9]]", "H8[G8[G9] Cb[G9[Fb[Fa]]]]", {"Cb"}},
    // A board reached with white's G8 and F9: either may have been the first reply.
    {"ADeeperAnswerChanged", "H8[G8[G9[F9[Fa]]] Fb[I7]]", "H8[G8[G9[F9[Ga]]] Fb[I7]]", {"G8", "F9"}},
    {"AnAnswerTakenAway", "H8[G8[G9[F9[Fa]]] Fb[I7]]", "H8[G8[G9] Fb[I7]]", {"G8", "F9"}},
    // H8 Ca G9 with white's Cb is the new line H8 Cb G9 Ca: Ca's tasks reach it.
    {"ATranspositionIntoTheNewLine", "H8[Ca[G9] G8[G9]]", "H8[Ca[G9] G8[G9] Cb[G9[Ca[Fa]]]]", {"Ca", "Cb"}},
    // The same through a mirror: the old book has H8 Ca G9 as H8 C6 G7.
    {"ATranspositionThroughAMirror", "H8[C6[G7] G8[G9]]", "H8[C6[G7] G8[G9] Cb[G9[Ca[Fa]]]]", {"Ca", "Cb"}},
};

class BookChangeTest : public ::testing::TestWithParam<BookChangeCase> {};

int cell_of(std::string_view point) {
    return di_cover_char_1(point[0]) * 15 + di_cover_char_2(point[1]);
}

// The cells of a point's class under the eight transforms.
std::vector<int> class_cells(int cell) {
    std::vector<int> cells;
    for (int type = 1; type <= 8; ++type) {
        int u = 0, v = 0;
        spin_point(cell / 15, cell % 15, u, v, type);
        cells.push_back(u * 15 + v);
    }
    return cells;
}

TEST_P(BookChangeTest, MarksTheClassesWhoseWalkMayChange) {
    testing::RecordingView view;
    const BookChangeCase& c = GetParam();
    const TreePtr old_book = testing::tree_of(c.old_book);
    const TreePtr new_book = testing::tree_of(c.new_book);
    ASSERT_TRUE(old_book && new_book);
    std::array<bool, 225> expected{};
    for (const char* point : c.anew)
        for (const int cell : class_cells(cell_of(point))) expected[cell] = true;
    const std::array<bool, 225> anew = first_replies_walked_anew(old_book.get(), new_book.get());
    for (int cell = 0; cell < 225; ++cell) {
        EXPECT_EQ(anew[cell], expected[cell]) << column_char(cell / 15) << row_char(cell % 15);
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, BookChangeTest, ::testing::ValuesIn(kBookChangeCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

class CheckpointTest : public ::testing::Test {
  protected:
    // One file per test: ctest runs the tests of this class side by side.
    std::string path = ::testing::TempDir() + "quorlan-bookcheck-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    void TearDown() override { std::filesystem::remove(path); }
    void write_text(const std::string& text) { std::ofstream(path) << text; }
};

TEST_F(CheckpointTest, RoundTrips) {
    Checkpoint c;
    c.plan = checkpoint_plan(0xABCDEF, 1, 300, 7, "H8 I8");
    c.done[5] = {12, 1, 9};
    c.done[50000] = {3, 0, 0};
    c.failures = {"H8 A1 : black has no move"};
    ASSERT_TRUE(write_checkpoint(path, c));
    std::string error;
    const auto back = read_checkpoint(path, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->plan, c.plan);
    EXPECT_EQ(back->done.size(), 2u);
    EXPECT_EQ(back->done.at(5).positions, 12);
    EXPECT_EQ(back->done.at(5).longest, 9);
    EXPECT_EQ(back->failures, c.failures);
}

TEST_F(CheckpointTest, RefusesDamagedFiles) {
    const std::string head = "quorlan-bookcheck checkpoint 1\nplan abc 0 0 1 \n";
    const std::string cases[] = {
        head + "done 5 1 0 9\n",                     // truncated: no end line
        head + "done 5 1 0\nend\n",                  // a short task line
        head + "done 5 1 0 9\ndone 5 1 0 9\nend\n",  // a task twice
        head + "done -1 1 0 9\nend\n",               // a negative task
        head + "bogus\nend\n",                       // an unknown line
        head + "end\ndone 1 1 1 1\n",                // text after the end
        "not a checkpoint\n",
    };
    for (const std::string& text : cases) {
        write_text(text);
        std::string error;
        EXPECT_FALSE(read_checkpoint(path, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace quorlan
