// pbrain-quorlan as a manager sees it: whole games and bad input through its pipes.

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <cerrno>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "brain_process.h"
#include "referee_board.h"

namespace quorlan::testing {
namespace {

using namespace std::chrono_literals;

// Short turns keep the games quick; the engine still searches.
constexpr int kTurnMs = 300;

class BrainTest : public ::testing::Test {
  protected:
    // The answer to one line, or a marker that fails every comparison.
    std::string ask(BrainProcess& b, const std::string& line) {
        EXPECT_TRUE(b.send(line)) << line;
        return b.answer().value_or("<no answer to " + line + ">");
    }
    std::string ask(const std::string& line) { return ask(brain, line); }
    void start(BrainProcess& b, int turn_ms = kTurnMs) {
        ASSERT_EQ(ask(b, "START 15"), "OK");
        b.send("INFO timeout_turn " + std::to_string(turn_ms));
        b.send("INFO timeout_match 0");
        b.send("INFO rule 0");
    }
    void start(int turn_ms = kTurnMs) { start(brain, turn_ms); }
    // Sends a BOARD block of "x,y,f" lines and returns the answer.
    std::string board(const std::vector<std::string>& stones) {
        brain.send("BOARD");
        for (const std::string& s : stones) brain.send(s);
        return ask("DONE");
    }
    // Still answering: ABOUT gets its line.
    void expect_alive() { EXPECT_EQ(ask("ABOUT").rfind("name=\"Quorlan\"", 0), 0u); }

    BrainProcess brain{PBRAIN_PATH};
};

TEST_F(BrainTest, AboutNamesTheBrainAndStartTakesOnlyFifteen) {
    const std::string about = ask("ABOUT");
    for (const char* key : {"name=\"", "version=\"", "author=\"", "country=\""}) {
        EXPECT_NE(about.find(key), std::string::npos) << about;
    }
    EXPECT_EQ(ask("START 20").rfind("ERROR ", 0), 0u);
    EXPECT_EQ(ask("RECTSTART 15,20").rfind("ERROR ", 0), 0u);
    EXPECT_EQ(ask("BEGIN").rfind("ERROR ", 0), 0u);  // no game started yet
    EXPECT_EQ(ask("RECTSTART 15,15"), "OK");
    EXPECT_EQ(ask("START 15"), "OK");
}

TEST_F(BrainTest, AsBlackOpensAtTheCentreAndAnswersEveryTurnLegally) {
    start();
    RefereeBoard ref;
    std::string a = ask("BEGIN");
    ASSERT_EQ(a, "7,7");
    ref.place({7, 7}, 1);
    // The opponent takes the first free point of a fixed walk around the centre.
    const RefPoint walk[] = {{8, 8}, {6, 6}, {8, 6}, {6, 8},   {9, 9},
                             {5, 5}, {9, 5}, {5, 9}, {10, 10}, {4, 4}};
    for (RefPoint p : walk) {
        if (!ref.place(p, 2)) continue;
        if (ref.five_through(p)) break;
        a = ask("TURN " + std::to_string(p.x) + "," + std::to_string(p.y));
        const auto m = parse_answer(a);
        ASSERT_TRUE(m) << a;
        ASSERT_TRUE(ref.place(*m, 1)) << a;
        if (ref.five_through(*m)) break;
    }
    expect_alive();
}

TEST_F(BrainTest, AsWhiteAnswersTheOpeningStoneByTheSecondMoveRule) {
    start();
    EXPECT_EQ(ask("TURN 7,7"), "8,7");
    EXPECT_EQ(ask("RESTART"), "OK");
    EXPECT_EQ(ask("TURN 0,14"), "3,11");
    EXPECT_EQ(ask("RESTART"), "OK");
    EXPECT_EQ(ask("TURN 6,7"), "7,7");
}

struct PositionCase {
    const char* name;
    std::vector<std::string> stones;   // in the order given to the brain
    std::vector<std::string> answers;  // any of these
};

class BrainPosition : public BrainTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(BrainPosition, PlaysTheWinOrTheOnlyBlock) {
    start();
    const std::string a = board(GetParam().stones);
    const auto& want = GetParam().answers;
    EXPECT_NE(std::find(want.begin(), want.end(), a), want.end()) << a;
}

INSTANTIATE_TEST_SUITE_P(
    Boards, BrainPosition,
    ::testing::Values(
        PositionCase{"OpenFourAsBlack",
                     {"5,7,1", "5,6,2", "6,7,1", "6,5,2", "7,7,1", "10,10,2", "8,7,1", "12,3,2"},
                     {"4,7", "9,7"}},
        PositionCase{"BrokenFourOnADiagonalGivenOwnStonesFirst",
                     {"3,3,1", "4,4,1", "6,6,1", "7,7,1", "0,14,2", "14,0,2", "12,12,2", "1,9,2"},
                     {"5,5"}},
        PositionCase{"OwnFiveBeforeTheOpponentsFourAsWhite",
                     {"0,2,2", "0,0,1", "1,2,2", "1,0,1", "2,2,2", "2,0,1", "3,2,2", "3,0,1", "9,9,2"},
                     {"4,0"}},
        PositionCase{"BlockAClosedFourAsWhite",
                     {"7,7,2", "6,7,1", "8,7,2", "12,12,1", "9,7,2", "0,14,1", "10,7,2", "14,0,1", "3,3,2"},
                     {"11,7"}},
        PositionCase{"FillABrokenFourAsBlack",
                     {"0,0,1", "4,10,2", "14,14,1", "5,10,2", "0,14,1", "7,10,2", "14,0,1", "8,10,2"},
                     {"6,10"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// A full board without five: colour by (x / 2 + y) mod 2 gives runs of at most two in
// every direction, 113 black and 112 white stones. With (0, 0), a black point, left out,
// both have 112 and the brain, black, has a single legal point.
std::vector<std::string> drawn_board(bool leave_out_corner) {
    // On the full board black has one stone more, so the brain is white.
    const int own = leave_out_corner ? 1 : 2;
    std::vector<std::string> stones;
    for (int x = 0; x < 15; ++x) {
        for (int y = 0; y < 15; ++y) {
            if (leave_out_corner && x == 0 && y == 0) continue;
            const int c = (x / 2 + y) % 2 + 1;
            stones.push_back(std::to_string(x) + "," + std::to_string(y) + "," + (c == own ? "1" : "2"));
        }
    }
    return stones;
}

TEST_F(BrainTest, OnANearlyFullBoardPlaysTheOneFreePointAndOnAFullOneSaysSo) {
    start();
    EXPECT_EQ(board(drawn_board(true)), "0,0");
    EXPECT_EQ(board(drawn_board(false)).rfind("ERROR ", 0), 0u);
    expect_alive();
}

struct BadInputCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> answers;  // the start of each answer, in order
};

class BrainBadInput : public BrainTest, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(BrainBadInput, AnswersAndKeepsPlaying) {
    start();
    for (const std::string& l : GetParam().lines) ASSERT_TRUE(brain.send(l));
    for (const std::string& want : GetParam().answers) {
        const std::string a = brain.answer().value_or("<none>");
        EXPECT_EQ(a.substr(0, want.size()), want) << a;
    }
    expect_alive();
    // The game is still usable: a fresh game opens at the centre.
    EXPECT_EQ(ask("BEGIN"), "7,7");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BrainBadInput,
    ::testing::Values(
        BadInputCase{"TurnOffTheBoard",
                     {"TURN 15,3", "TURN -1,0", "TURN 3,99999999999"},
                     {"ERROR ", "ERROR ", "ERROR "}},
        BadInputCase{"TurnMalformed", {"TURN 3", "TURN", "TURN x,y"}, {"ERROR ", "ERROR ", "ERROR "}},
        BadInputCase{"TurnOnATakenPoint", {"BEGIN", "TURN 7,7"}, {"7,7", "ERROR "}},
        BadInputCase{
            "TakebackOfNoLastStone", {"TAKEBACK 3,3", "BEGIN", "TAKEBACK 8,8"}, {"ERROR ", "7,7", "ERROR "}},
        BadInputCase{"UnknownCommands",
                     {"FOO 1,2", std::string("\0\x01garbage", 9), "SWAP2BOARD"},
                     {"UNKNOWN ", "UNKNOWN ", "UNKNOWN "}},
        BadInputCase{"StrayDoneAndBadInfo", {"DONE", "INFO timeout_turn soon"}, {"ERROR ", "ERROR "}},
        BadInputCase{"BoardWithATwiceTakenPoint", {"BOARD", "1,1,1", "1,1,2", "DONE"}, {"ERROR "}},
        BadInputCase{"BoardOffTheBoard", {"BOARD", "15,1,1", "DONE"}, {"ERROR "}},
        BadInputCase{"BoardOfAContinuousGame", {"BOARD", "1,1,3", "DONE"}, {"ERROR "}},
        BadInputCase{"BoardWithImpossibleCounts", {"BOARD", "1,1,1", "2,2,1", "DONE"}, {"ERROR "}},
        BadInputCase{"BoardWithABadLine", {"BOARD", "1,1,1", "2,2", "3,3,2", "DONE"}, {"ERROR "}},
        BadInputCase{"BoardCutOffByACommand", {"BOARD", "1,1,2", "BEGIN"}, {"ERROR ", "7,7"}},
        BadInputCase{"LineOfAMegabyte", {"TURN " + std::string(1 << 20, '7')}, {"ERROR "}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(BrainTest, ABoardOfMoreThan225StonesIsRefused) {
    start();
    std::vector<std::string> stones;
    for (int i = 0; i < 230; ++i)
        stones.push_back(std::to_string(i % 15) + "," + std::to_string(i / 15 % 15) + ",1");
    EXPECT_EQ(board(stones).rfind("ERROR ", 0), 0u);
    expect_alive();
}

TEST_F(BrainTest, AnyOtherRuleIsRefusedUntilFreeStyleIsBack) {
    start();
    brain.send("INFO rule 4");
    EXPECT_EQ(brain.answer().value_or("").rfind("ERROR ", 0), 0u);
    EXPECT_EQ(ask("BEGIN").rfind("ERROR ", 0), 0u);
    brain.send("INFO rule 0");
    EXPECT_EQ(ask("BEGIN"), "7,7");
}

TEST_F(BrainTest, TakebackFreesThePointForTheNextTurn) {
    start();
    ASSERT_EQ(ask("BEGIN"), "7,7");
    const std::string reply = ask("TURN 8,8");
    ASSERT_TRUE(parse_answer(reply)) << reply;
    EXPECT_EQ(ask("TAKEBACK " + reply), "OK");
    EXPECT_EQ(ask("TAKEBACK 8,8"), "OK");
    const auto again = parse_answer(ask("TURN 8,8"));
    ASSERT_TRUE(again);
    EXPECT_FALSE(*again == (RefPoint{8, 8}));
    EXPECT_FALSE(*again == (RefPoint{7, 7}));
}

// Six stones in the middle: no book move and no forced win; the solver's second pass
// alone takes seconds here, and the engine then thinks for the rest of the budget.
const std::vector<std::string> kMiddleGame = {"7,7,2", "8,8,1", "6,8,2", "8,6,1", "9,7,2", "6,6,1"};

// Whether every process the test started, and every copy they made, has ended within
// timeout. The test process adopts the orphans of its brains for this.
bool no_process_left(std::chrono::milliseconds timeout) {
    const auto deadline = BrainProcess::Clock::now() + timeout;
    while (BrainProcess::Clock::now() < deadline) {
        if (::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD) return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

TEST(BrainEnd, EndDuringAThinkExitsWithinASecondAndLeavesNoSolverCopy) {
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    BrainProcess brain(PBRAIN_PATH);
    ASSERT_TRUE(brain.send("START 15"));
    ASSERT_EQ(brain.answer().value_or(""), "OK");
    brain.send("INFO timeout_turn 30000");
    brain.send("BOARD");
    for (const std::string& s : kMiddleGame) brain.send(s);
    brain.send("DONE");
    std::this_thread::sleep_for(300ms);
    ASSERT_FALSE(brain.answer(0ms)) << "the think ended before END was sent";
    const auto sent = BrainProcess::Clock::now();
    brain.send("END");
    EXPECT_TRUE(brain.wait_exit(1s));
    EXPECT_LT(BrainProcess::Clock::now() - sent, 1s);
    EXPECT_TRUE(no_process_left(1s));
}

TEST_F(BrainTest, InputEndingWithoutEndFinishesTheMoveAndExits) {
    start(1000);
    brain.send("BOARD");
    for (const std::string& s : kMiddleGame) brain.send(s);
    brain.send("DONE");
    brain.close_input();
    const auto m = parse_answer(brain.answer().value_or(""));
    EXPECT_TRUE(m);
    EXPECT_TRUE(brain.wait_exit(2s));
}

TEST(BrainDebugLines, LogLinesComeAsDebugLinesAndNeverBetweenTheAnswers) {
    BrainProcess brain(PBRAIN_PATH, {"--debug"});
    ASSERT_TRUE(brain.send("START 15"));
    EXPECT_EQ(brain.answer().value_or(""), "OK");
    brain.send("INFO timeout_turn 300");
    brain.send("BEGIN");
    EXPECT_EQ(brain.answer().value_or(""), "7,7");
    brain.send("TURN 8,8");
    // Any stray log text would arrive here instead of the move.
    EXPECT_TRUE(parse_answer(brain.answer().value_or("")));
    EXPECT_FALSE(brain.side_lines.empty());
}

// Two brains play each other through the manager's board until one makes five.
TEST(BrainSelfMatch, TwoBrainsPlayAGameThatEndsInALegalFive) {
    BrainProcess black(PBRAIN_PATH);
    BrainProcess white(PBRAIN_PATH);
    for (BrainProcess* b : {&black, &white}) {
        ASSERT_TRUE(b->send("START 15"));
        ASSERT_EQ(b->answer().value_or(""), "OK");
        b->send("INFO timeout_turn 200");
    }
    RefereeBoard ref;
    black.send("BEGIN");
    BrainProcess* mover = &black;
    int colour = 1;
    bool five = false;
    while (!five && ref.stones() < 225) {
        const std::string a = mover->answer().value_or("<none>");
        const auto p = parse_answer(a);
        ASSERT_TRUE(p) << a;
        ASSERT_TRUE(ref.place(*p, colour)) << "illegal move " << a;
        five = ref.five_through(*p);
        mover = mover == &black ? &white : &black;
        colour = 3 - colour;
        if (!five) mover->send("TURN " + a);
    }
    EXPECT_TRUE(five) << "the board filled without a five";
    for (BrainProcess* b : {&black, &white}) {
        b->send("END");
        EXPECT_TRUE(b->wait_exit(1s));
    }
}

}  // namespace
}  // namespace quorlan::testing
