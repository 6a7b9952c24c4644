/*
 * Drives commands through the worker, either on the test's own thread with CmProc or in the
 * background with start_worker, and judges them by the pane text, the message boxes, the game
 * record and the listener's notices. The game state, settings, record and book are globals, so the
 * fixture resets them before each case. Cases that start a background worker must wait for
 * workerRunning to reach 0 before they end, since that worker uses the same globals and the
 * fixture's listener.
 */
#include "game/command_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "book/tree_resource.h"
#include "engine/ai.h"
#include "game/coord.h"
#include "game/game_state.h"
#include "game/move_driver.h"
#include "game/settings.h"
#include "game/typed_input.h"
#include "support/recording_view.h"

namespace quorlan {
namespace {

using Clock = std::chrono::steady_clock;

// The worker with the whole pipeline behind it: a real engine (short thinking time), the
// solver, and a small fixture tree in place of the shipped book.
class WorkerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { create_engine(); }
    static void TearDownTestSuite() { free_engine(); }

    void SetUp() override {
        zero_game_state();
        reset_settings();
        game_state.whoFirst = 'C';
        reset_game();
        _5.maxSec = 1;
        // Black H8, white I8, black I7: a one-line book.
        const uint8_t bytes[] = {0x0E, 0x88, 0x0E, 0x98, 0x0E, 0x97, 0x0F, 0x0F, 0x0F};
        unload_tree();
        SureWinTree = parse_tree_text(expand_tree_bytes(bytes));
        // The callbacks capture this fixture, so TearDown has to remove the listener before states
        // and exits are destroyed.
        listener_ = add_worker_listener(
            {.command_state = [this](int s) { states.push_back(s); }, .exit_requested = [this] { ++exits; }});
        // Comes last, so that text written during the setup can't satisfy or upset a case's
        // checks.
        view.clear();
    }
    void TearDown() override {
        remove_worker_listener(listener_);
        unload_tree();
    }

    // Lays out a record as the human would by right clicks: alternating from black.
    void lay_out(const std::string& points) {
        // Each move takes three characters: column letter, one row digit, separator. H8 gives x =
        // 7 and y = 15 - 8 = 7; A1 gives x = 0 and y = 14. The bound i + 1 < size accepts a last
        // move without a trailing space. Rows above 9 can't be written this way.
        for (std::size_t i = 0; i + 1 < points.size(); i += 3)
            play_move(game_state.sideToMove, points[i] - 'A', 15 - (points[i + 1] - '0'), "null");
    }
    std::string last_move() const {
        // The record counts from 1: the entry at moveCount is the latest move, not one past it.
        const MoveEntry& e = game_record.moves[game_record.moveCount];
        return {column_char(e.x), row_char(e.y)};
    }
    bool pane_has(const std::string& text) const { return view.pane().find(text) != std::string::npos; }

    testing::RecordingView view;
    std::vector<int> states;
    int exits = 0;
    int listener_ = 0;
};

TEST_F(WorkerTest, ANewGameWithTheComputerFirstOpensAtTheCentre) {
    game_state.whoFirst = 'C';
    EXPECT_EQ(CmProc(kCmdNewGame), 1);
    EXPECT_NE(view.pane().find("CmProc:NEW\r\nCmProc:C_GO\r\n黑1@H8:天元 first step\r\n"), std::string::npos)
        << view.pane();
    EXPECT_EQ(view.info(), "[info]computer is thinking");
    // State 2 announces the start of a command and 1 its end. The opening move runs inside the
    // new-game command, yet only one pair arrives.
    EXPECT_EQ(states, (std::vector<int>{2, 1}));
    EXPECT_EQ(game_state.busy, 0);
    EXPECT_EQ(game_state.currentCommand, 0);
    EXPECT_EQ(game_state.workerRunning, 0);
}

TEST_F(WorkerTest, ANewGameWithThePlayerFirstPlaysNothing) {
    game_state.whoFirst = 'P';
    CmProc(kCmdNewGame);
    EXPECT_EQ(game_record.moveCount, 0);
    EXPECT_FALSE(pane_has("CmProc:C_GO"));
    EXPECT_TRUE(states.empty());
}

TEST_F(WorkerTest, TheSecondMoveFollowsTheRuleAfterTheFullPause) {
    lay_out("A1");
    const auto start = Clock::now();
    CmProc(kCmdComputerGo);
    // A reply by rule needs no search, so the elapsed time shows the pause itself.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(350));
    EXPECT_TRUE(pane_has("白2@D4:step2\r\n")) << view.pane();
}

TEST_F(WorkerTest, TheBookAnswersALineItHolds) {
    // These two stones are the start of the fixture's book line, whose next move is I7.
    lay_out("H8 I8");
    CmProc(kCmdComputerGo);
    EXPECT_TRUE(pane_has("黑3@I7:find\r\n")) << view.pane();
}

TEST_F(WorkerTest, TheSolverFinishesAFourAndAnnouncesTheWin) {
    lay_out("H8 A1 I8 A3 J8 A5 K8 A7");  // black has four in a row and is to move
    CmProc(kCmdComputerGo);
    const std::string win = "计算机执黑棋赢! \ncomputer take black win!\r\n";
    EXPECT_TRUE(pane_has("cgo:Solver ok\r\n")) << view.pane();
    // Black holds H8 to K8 with both ends open, so either end makes five. White's stones on column
    // A leave gaps and threaten nothing.
    EXPECT_TRUE(last_move() == "G8" || last_move() == "L8") << last_move();
    EXPECT_TRUE(pane_has(win + "棋谱输出:"));
    // An assertion that stops the case, because back() on an empty vector is undefined.
    ASSERT_FALSE(view.boxes().empty());
    EXPECT_EQ(view.boxes().back().caption, "information 提示");
    EXPECT_EQ(view.boxes().back().text, win);
}

TEST_F(WorkerTest, TheEngineMovesWhenNothingElseKnowsTheAnswer) {
    lay_out("H8 A1 G7");
    const auto start = Clock::now();
    CmProc(kCmdComputerGo);
    // The limit is maxSec = 1; the wider bound leaves room for the pause and a loaded machine.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(game_record.moveCount, 4);
    EXPECT_TRUE(pane_has(":mm\r\n")) << view.pane();
}

TEST_F(WorkerTest, AFinishedGameIsNotPlayedOn) {
    // Black's H8 to L8 is already five, so the command must leave the nine stones as they are.
    lay_out("H8 A1 I8 A3 J8 A5 K8 A7 L8");
    CmProc(kCmdComputerGo);
    EXPECT_TRUE(pane_has("CmProc:C_GO\r\nCmProc:Game Over!\r\n"));
    ASSERT_EQ(view.boxes().size(), 1u);
    EXPECT_EQ(view.boxes()[0].text, "游戏已经结束!\r\nGame over!\r\n");
    EXPECT_EQ(game_record.moveCount, 9);
    EXPECT_TRUE(states.empty());
}

TEST_F(WorkerTest, SelfPlayFinishesAWonPositionAndPrintsTheRecordOnce) {
    lay_out("H8 A1 I8 A3 J8");  // black's open three, white to move
    CmProc(kCmdSelfPlay);
    EXPECT_TRUE(pane_has("CmProc:PLAYSELF\r\n"));
    EXPECT_TRUE(pane_has("对局结束\r\n")) << view.pane();
    const std::string pane = view.pane();
    const auto first = pane.find("棋谱输出:");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(pane.find("棋谱输出:", first + 1), std::string::npos) << "the record is printed once";
    EXPECT_EQ(game_state.selfPlay, 0);
    EXPECT_EQ(game_state.changed, 1);
}

TEST_F(WorkerTest, SelfPlayFromOneStoneUsesTheSecondMoveRule) {
    lay_out("H8");
    game_state.stopRequest = 0;
    // CmProc blocks this thread until self-play ends, so the stop has to come from another one. It
    // arrives while the first reply is due, and that reply must still be played.
    std::thread stopper([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        game_state.stopRequest = 1;
    });
    CmProc(kCmdSelfPlay);
    // A std::thread destroyed while still joinable terminates the program.
    stopper.join();
    EXPECT_TRUE(pane_has("白2@I8:step2\r\n")) << view.pane();
}

TEST_F(WorkerTest, StopDuringSelfPlayEndsTheLoopWithoutTheRecord) {
    lay_out("H8 I8");
    start_worker(kCmdSelfPlay);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    game_state.stopRequest = 1;
    // The deadline turns a worker that ignores the stop into a failure instead of an endless wait.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (game_state.workerRunning != 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Stops the case here, since the checks below mean something only once the worker has
    // finished.
    ASSERT_EQ(game_state.workerRunning, 0);
    EXPECT_TRUE(pane_has("终止对局\r\n")) << view.pane();
    EXPECT_FALSE(pane_has("对局结束"));
    EXPECT_FALSE(pane_has("棋谱输出:"));
    EXPECT_EQ(game_state.selfPlay, 0);
    EXPECT_EQ(game_state.stopRequest, 0) << "the worker clears the request when it ends";
}

TEST_F(WorkerTest, CommandsRunOneAtATime) {
    std::atomic<int> overlap{0};
    std::atomic<int> running{0};
    std::atomic<int> ended{0};
    const int id = add_worker_listener({.command_state = [&](int s) {
        // fetch_add returns the count before the addition, so a value above 0 means another
        // command had started and not yet ended.
        if (s == 2 && running.fetch_add(1) > 0) overlap = 1;
        if (s == 1) {
            running.fetch_sub(1);
            ended.fetch_add(1);
        }
    }});
    inputText = "List H8";  // lays out a stone and pauses, so the three would overlap
    for (int i = 0; i < 3; ++i) start_worker(kCmdInput);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    // Waits for both signals: three end notices and a worker count of zero.
    while ((ended < 3 || game_state.workerRunning != 0) && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The callback holds references to this case's local counters, so it must go before they do.
    remove_worker_listener(id);
    EXPECT_EQ(ended, 3);
    EXPECT_EQ(game_state.workerRunning, 0);
    EXPECT_EQ(overlap, 0);
}

TEST_F(WorkerTest, AStartedWorkerCountsAtOnce) {
    inputText = "List H8";  // pauses 100 ms, so the worker is surely still there below
    start_worker(kCmdInput);
    // Read with no wait in between: start_worker has to raise the count before it returns. If the
    // new thread did so, this could still read 0.
    EXPECT_GE(game_state.workerRunning, 1) << "an Exit right now must wait for it";
    // Lets the worker finish before TearDown unloads the tree and removes the listener.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (game_state.workerRunning != 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(game_state.workerRunning, 0);
}

TEST_F(WorkerTest, ExitAfterTheWorkerIsAnnouncedWhenItEnds) {
    game_state.exitAfterWorker = 1;
    inputText = "debug on";
    CmProc(kCmdInput);
    EXPECT_TRUE(pane_has("CmProc:Input\r\nINPUT:_5.debuginfo=1\r\nSendMessage:\r\n")) << view.pane();
    // The exit notice comes once, after the command's own output.
    EXPECT_EQ(exits, 1);
}

}  // namespace
}  // namespace quorlan
