/*
 * Plays small trees through demo_run and checks what it shows, sounds and writes. A listener added
 * for each test turns moves applied and taken back into one list of strings, whose order is the
 * order of the walk, while the recording view supplies the progress text. The same listener can
 * raise game_state.stopRequest in the middle of a walk.
 */
#include "book/demonstration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book_fixture.h"

namespace quorlan::testing {
namespace {

// Runs the demonstration without pauses and keeps the moves it shows and takes back
// ("+H8b", "-") and the sounds it plays.
class DemoTest : public BookTest {
  protected:
    // The base set-up runs before the listener is added, so resetting the game leaves nothing in
    // shown.
    void SetUp() override {
        BookTest::SetUp();
        demo_delay = 0;
        listener_ = add_listener({
            .move_applied =
                [this](int c, int x, int y) {
                    shown.push_back(std::string{'+', column_char(x), row_char(y), c == 1 ? 'b' : 'w'});
                    // The request is raised inside the callback, once the move has been counted.
                    // The default of -1 matches no move count, so the walk then runs to its end.
                    if (stop_at_move == game_record.moveCount) game_state.stopRequest = 1;
                },
            .move_taken_back = [this] { shown.push_back("-"); },
            .stone_sound = [this](int channel) { sounds.push_back(channel); },
        });
    }
    void TearDown() override {
        // The callbacks hold this, so they must go before the fixture is destroyed.
        remove_listener(listener_);
        demo_delay = 80;
        BookTest::TearDown();
    }

    std::vector<std::string> shown;
    std::vector<int> sounds;
    int stop_at_move = -1;
    int listener_ = 0;
};

TEST_F(DemoTest, OneNodeTreeShowsItsMoveAndTakesItBack) {
    install("H8");
    demo_run();
    // The depth printed is tree_depth plus 8: a lone root has depth 0 and shows 8, the five-ply
    // tree below has depth 4 and shows 12.
    EXPECT_EQ(view.pane(),
              "树总节点数:1  树深度:8  stime 0 ms\r\n"
              "演示节点数 0  进度 0% \r\n"
              "演示节点数 1  进度 100% \r\n"
              "演示结束,总计演示节点 1 总节点数:1  树深度:8 \r\n");
    EXPECT_EQ(view.info(), "[info]:computer is thinking completed 0.00%  node 0");
    EXPECT_EQ(shown, (std::vector<std::string>{"+H8b", "-"}));
    EXPECT_EQ(sounds, std::vector<int>{2});
    EXPECT_EQ(game_record.moveCount, 0);
}

TEST_F(DemoTest, SmallTreeIsWalkedDepthFirstAndEndsOnAnEmptyBoard) {
    install("H8[Af[I8[Ae[I9] Ad[I9]]]]");
    demo_run();
    EXPECT_EQ(shown, (std::vector<std::string>{"+H8b", "+Afw", "+I8b", "+Aew", "+I9b", "-", "-", "+Adw",
                                               "+I9b", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(view.pane(),
              "树总节点数:7  树深度:12  stime 0 ms\r\n"
              "演示节点数 0  进度 0% \r\n"
              "演示节点数 1  进度 14% \r\n"
              "演示节点数 2  进度 28% \r\n"
              "演示节点数 3  进度 42% \r\n"
              "演示节点数 4  进度 57% \r\n"
              "演示节点数 5  进度 71% \r\n"
              "演示节点数 6  进度 85% \r\n"
              "演示节点数 7  进度 100% \r\n"
              "演示结束,总计演示节点 7 总节点数:7  树深度:12 \r\n");
    // The info line stays one node behind the pane: it ends at 6 of 7, 85.71%, while the pane,
    // which cuts fractions off, goes on to 7 and 100%.
    EXPECT_EQ(view.info(), "[info]:computer is thinking completed 85.71%  node 6");
    EXPECT_EQ(game_record.moveCount, 0);
    EXPECT_EQ(game_state.board, Board{});
}

TEST_F(DemoTest, StopLeavesTheLineBeingShownOnTheBoard) {
    install("H8[Af[I8[Ae[I9] Ad[I9]]]]");
    stop_at_move = 4;
    demo_run();
    EXPECT_EQ(shown, (std::vector<std::string>{"+H8b", "+Afw", "+I8b", "+Aew"}));
    EXPECT_EQ(game_record.moveCount, 4);
    EXPECT_EQ(game_state.board[0][1], 2) << "Ae stays";
    EXPECT_TRUE(view.pane().ends_with("演示结束,总计演示节点 4 总节点数:7  树深度:12 \r\n"));
}

TEST_F(DemoTest, ProgressLinesAreOnePerWholePercent) {
    std::string wide = "H8[";
    // Repeated points stay separate nodes, so the root and 149 replies make 150. One node is 0.67
    // percent, too small a step to jump over a whole percent.
    for (int i = 0; i < 149; ++i) wide += i % 2 ? "A1 " : "B2 ";
    install(wide + "]");
    demo_run();
    const std::string pane = view.pane();
    int lines = 0;
    // The closing line has a blank after "演示节点", so this search does not count it.
    for (std::size_t at = pane.find("演示节点数"); at != std::string::npos;
         at = pane.find("演示节点数", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, 101);  // 0..99 percent once each (150 nodes pass every one), then 100
    EXPECT_EQ(game_record.moveCount, 0);
}

TEST_F(DemoTest, WithoutATreeOnlyTheTwoLinesAreWritten) {
    demo_delay = 80;
    demo_run();
    EXPECT_EQ(view.pane(),
              "树总节点数:0  树深度:8  stime 80 ms\r\n"
              "演示结束,总计演示节点 0 总节点数:0  树深度:8 \r\n");
    EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace quorlan::testing
