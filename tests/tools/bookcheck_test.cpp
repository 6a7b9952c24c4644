#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "book/tree_resource.h"
#include "game/game_state.h"
#include "support/recording_view.h"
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

    WalkTotals walk_from(const std::string& start) {
        CheckPlan plan;
        plan.start = start;
        std::string why;
        EXPECT_TRUE(set_up_start(plan, why)) << why;
        BookWalk walk([this](const std::string& line) { failures.push_back(line); });
        return walk.white_to_move();
    }

    testing::RecordingView view;
    std::vector<std::string> failures;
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

TEST_F(BookWalkTest, RandomLinesEndInAFiveOrAFailure) {
    CheckPlan plan;
    plan.start = "H8 A1 I8 A2 J8 A3 K8";
    std::string why;
    ASSERT_TRUE(set_up_start(plan, why));
    BookWalk walk([this](const std::string& line) { failures.push_back(line); });
    int n = 0;
    const WalkTotals t =
        walk.random_line([&](const std::vector<int>& empty) { return empty[n++ % empty.size()]; });
    EXPECT_EQ(t.failures, 0);
    EXPECT_EQ(t.longest, 9);
    EXPECT_EQ(game_record.moveCount, 7) << "the line is taken back";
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

class CheckpointTest : public ::testing::Test {
  protected:
    std::string path = ::testing::TempDir() + "quorlan-bookcheck-checkpoint.txt";
    void TearDown() override { std::filesystem::remove(path); }
    void write_text(const std::string& text) { std::ofstream(path) << text; }
};

TEST_F(CheckpointTest, RoundTrips) {
    Checkpoint c;
    c.plan = checkpoint_plan(0xABCDEF, true, 300, 7, "H8 I8");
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
