/*
 * Drives a brain session in-process: text lines go through a ProtocolReader, the resulting events
 * go to the session, and its answers return through a callback into a vector. The engine, game
 * record and think budget live outside the fixture object, so tests also read them directly to see
 * what a command did. One engine serves the whole suite, so a test that frees or resizes it puts
 * it back before ending.
 */
#include "brain/brain_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/book_fixture.h"
#include "engine/ai.h"
#include "engine/search_primitives.h"
#include "game/game_state.h"

namespace quorlan::testing {
namespace {

// A session driven in-process, line by line, with its answers collected; the book is a
// small fixture tree (the embedded one is not needed to see the pipeline's order).
class SessionTest : public BookTest {
  protected:
    static void SetUpTestSuite() { create_engine(); }
    static void TearDownTestSuite() { free_engine(); }
    void SetUp() override {
        // An override replaces the base set-up, so it must be called by hand. The budget outlives
        // a test; zeroing it shows that a later non-zero reading was written by the current one.
        BookTest::SetUp();
        think_budget_ms = 0;
    }

    // Sends the lines and returns the answers they produced.
    std::vector<std::string> say(const std::vector<std::string>& lines) {
        answers.clear();
        // A BOARD block is many lines but a single event, given at DONE. The reader is not
        // finished here, so a block left open carries over into the next call.
        for (const std::string& l : lines) reader.take_line({l, false}, events);
        for (const ProtocolEvent& e : events) session.handle(e, BrainClock::now());
        events.clear();
        return answers;
    }
    std::string say(const std::string& line) {
        // The vector type is spelled out because a bare braced list could also initialise a
        // string. Any count but one gives a marker that matches no expected answer.
        const std::vector<std::string> a = say(std::vector<std::string>{line});
        return a.size() == 1 ? a[0] : "<" + std::to_string(a.size()) + " answers>";
    }
    void start() {
        ASSERT_EQ(say(std::vector<std::string>{"START 15", "INFO timeout_turn 300"}).at(0), "OK");
    }

    std::vector<std::string> answers;
    std::vector<ProtocolEvent> events;
    ProtocolReader reader;
    BrainSession session{[this](std::string_view line) { answers.emplace_back(line); }};
};

TEST_F(SessionTest, AsBlackOpensAtTheCentreThenFollowsTheBook) {
    // Letters count columns from A = 0 and y is 15 less the row, so I9 is 8,6 and G7 is 6,8.
    install("H8[I9[G7[G9[F9]]] I8[I7]]");
    start();
    EXPECT_EQ(say("BEGIN"), "7,7");
    EXPECT_EQ(say("TURN 8,6"), "6,8");  // I9 -> G7
    EXPECT_EQ(say("TURN 6,6"), "5,6");  // G9 -> F9
    EXPECT_EQ(game_record.moveCount, 5);
    EXPECT_NE(view.pane().find(":find"), std::string::npos);
}

TEST_F(SessionTest, AsWhiteAnswersTheFirstStoneByTheSecondMoveRule) {
    start();
    EXPECT_EQ(say("TURN 7,7"), "8,7");
    EXPECT_EQ(say("RESTART"), "OK");
    EXPECT_EQ(say("TURN 0,14"), "3,11");
    EXPECT_EQ(game_state.board[0][14], 1);
    EXPECT_EQ(game_state.board[3][11], 2);
}

TEST_F(SessionTest, ReplaysABoardInTheOrderGivenAndInterleavesOneThatDoesNotAlternate) {
    start();
    // In turn: kept as given.
    ASSERT_EQ(say(std::vector<std::string>{"BOARD", "7,7,2", "8,8,1", "6,8,2", "DONE"}).size(), 1u);
    // Moves are numbered from 1. Fields 2 and 1 mean opponent and own; with the opponent one stone
    // ahead it is black, so field 2 becomes colour 1.
    EXPECT_EQ(game_record.moves[1], (MoveEntry{7, 7, 1}));
    EXPECT_EQ(game_record.moves[2], (MoveEntry{8, 8, 2}));
    EXPECT_EQ(game_record.moves[3], (MoveEntry{6, 8, 1}));
    EXPECT_EQ(game_record.moves[4].colour, 2);  // the brain's reply, as white
    // Own stones first: black, white, black, white with each side's order kept.
    ASSERT_EQ(say(std::vector<std::string>{"BOARD", "1,1,1", "2,2,1", "9,9,2", "10,10,2", "DONE"}).size(),
              1u);
    EXPECT_EQ(game_record.moves[1], (MoveEntry{1, 1, 1}));
    EXPECT_EQ(game_record.moves[2], (MoveEntry{9, 9, 2}));
    EXPECT_EQ(game_record.moves[3], (MoveEntry{2, 2, 1}));
    EXPECT_EQ(game_record.moves[4], (MoveEntry{10, 10, 2}));
    EXPECT_EQ(game_record.moves[5].colour, 1);
}

TEST_F(SessionTest, TheEngineFollowsTheRecordThroughEveryCommandWithoutARebuild) {
    start();
    say(std::vector<std::string>{"BOARD", "7,7,2", "8,8,1", "6,8,2", "9,9,1", "DONE"});
    say("TURN 5,5");
    const int n = game_record.moveCount;
    // Only the last stone can be taken back, so the brain's reply goes before 5,5. The search
    // chose it, hence the look-up in the record.
    say("TAKEBACK " + std::to_string(game_record.moves[n].x) + "," + std::to_string(game_record.moves[n].y));
    say("TAKEBACK 5,5");
    say("TURN 10,4");
    say("RESTART");
    say("BEGIN");
    say("TURN 8,8");
    say("TURN 9,6");
    const EngineBoard& b = *current_engine()->engine_board;
    EXPECT_EQ(b.move_count, game_record.moveCount);
    EXPECT_EQ(view.pane().find("mm:step dif"), std::string::npos);
    EXPECT_EQ(view.pane().find("mm:list dif"), std::string::npos);
}

TEST_F(SessionTest, WithoutAnEngineTheBrainStillPlaysAFreePoint) {
    start();
    free_engine();
    const std::string a =
        say(std::vector<std::string>{"BOARD", "7,7,2", "8,8,1", "6,8,2", "9,9,1", "DONE"}).at(0);
    // Restored before the check, since later tests share the engine.
    create_engine();
    // Distance is the larger of the x and y differences: 6,6 and 6,7 both count as 1, and 6,6 has
    // the smaller y.
    EXPECT_EQ(a, "6,6");  // nearest the centre, first in column order
}

TEST_F(SessionTest, TheEngineGetsTheTurnLessItsReserveInMilliseconds) {
    start();
    say(std::vector<std::string>{"INFO timeout_turn 1234", "BOARD", "7,7,2", "8,8,1", "6,8,2", "9,9,1",
                                 "DONE"});
    // 1234 less 150 and a twentieth is 1023, less what the book and the solver (a third
    // at most) used.
    EXPECT_GT(think_budget_ms.load(), 650);
    EXPECT_LE(think_budget_ms.load(), 1023);
}

TEST(TableBits, TheLargestPowerOfTwoOfBucketsThatFitsTheMemory) {
    struct Case {
        int64_t max_memory;
        int bits;
    };
    // A bucket takes 32 bytes: 65536 / 32 = 2048 = 2^11. Results stay within 10 to 23 bits, and 0
    // means no limit.
    const Case cases[] = {{0, 23},
                          {int64_t{256} << 20, 23},
                          {(int64_t{256} << 20) - 1, 22},
                          {int64_t{32} << 20, 20},
                          {(int64_t{32} << 20) + 31, 20},
                          {65536, 11},
                          {32768, 10},
                          {1000, 10},
                          {int64_t{8} << 30, 23}};
    for (const Case& c : cases) EXPECT_EQ(table_bits_for_memory(c.max_memory), c.bits) << c.max_memory;
}

TEST_F(SessionTest, AMemoryLimitShrinksTheTableAndPlayGoesOn) {
    start();
    say("INFO max_memory 33554432");
    ASSERT_NE(current_engine(), nullptr);
    EXPECT_EQ(current_engine()->tt->bucket_count, 1u << 20);
    EXPECT_EQ(say(std::vector<std::string>{"BOARD", "7,7,2", "8,8,1", "6,8,2", "9,9,1", "DONE"}).size(), 1u);
    // Lifting the limit also gives later tests the full-size table again.
    say("INFO max_memory 0");
    EXPECT_EQ(current_engine()->tt->bucket_count, 1u << 23);
}

}  // namespace
}  // namespace quorlan::testing
