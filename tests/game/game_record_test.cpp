/*
 * Drives the game record through its free functions and compares what they leave in the global
 * state, the message pane and a list of announced events. The fixture registers a listener that
 * turns announcements into text lines, so a test can check their order and arguments in one
 * comparison. State is global and outlives a test, so SetUp zeroes it and starts a new game with
 * black for the human. Tests that care only about a later step clear the events and the pane after
 * laying out their stones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/settings.h"
#include "support/recording_view.h"

namespace quorlan {
namespace {

// Records every announcement as a line, so order and arguments can be compared.
class GameRecordTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zero_game_state();
        reset_settings();
        game_state.whoFirst = 'P';
        // reset_game derives the colours from whoFirst, so that must be set first. The listener is
        // added afterwards, which keeps this reset out of the recorded events.
        reset_game();
        id_ = add_listener({
            .before_move = [this](int c, int x, int y) { log("before", c, x, y); },
            .move_applied = [this](int c, int x, int y) { log("applied", c, x, y); },
            .move_taken_back = [this] { events.push_back("taken_back"); },
            .game_reset = [this] { events.push_back("reset"); },
            .repaint_requested = [this] { events.push_back("repaint"); },
            .stone_sound = [this](int ch) { events.push_back("sound " + std::to_string(ch)); },
        });
        view.clear();
    }
    // The callbacks hold a pointer to this fixture, so they must be gone before it is destroyed.
    void TearDown() override { remove_listener(id_); }

    void log(const char* what, int c, int x, int y) {
        events.push_back(std::string(what) + " " + std::to_string(c) + " " + std::to_string(x) + "," +
                         std::to_string(y));
    }
    // Plays "H8 I8 I7" style text, alternating colours from the side to move.
    void play(std::initializer_list<std::pair<int, int>> points) {
        // The side to move is read again for every stone, because play_move hands the turn over; a
        // refused point would leave the same colour to move.
        for (auto [x, y] : points) play_move(game_state.sideToMove, x, y, "test");
    }

    testing::RecordingView view;
    std::vector<std::string> events;
    int id_ = 0;
};

TEST_F(GameRecordTest, PlayMoveWritesTheLineAndAnnouncesInOrder) {
    play_move(1, 7, 7, "天元 first step");
    EXPECT_EQ(view.pane(), "黑1@H8:天元 first step\r\n");
    EXPECT_EQ(events, (std::vector<std::string>{"before 1 7,7", "applied 1 7,7", "repaint"}));
    EXPECT_EQ(game_state.sideToMove, 2);
    EXPECT_EQ(game_state.board[7][7], 1);
    // The display keeps a board of its own, which has to receive the stone as well.
    EXPECT_EQ(display_copy().board[7][7], 1);
    EXPECT_EQ(game_state.lastX, 7);
    EXPECT_EQ(game_state.lastY, 7);
}

TEST_F(GameRecordTest, RefusedMovesChangeAndWriteNothing) {
    play_move(1, 7, 7, "x");
    view.clear();
    events.clear();
    const GameRecord before = game_record;
    // One refusal for each reason: an occupied point, a column past the edge, a negative column,
    // and 63, the value the decoders return for a bad character.
    for (auto [x, y] : {std::pair{7, 7}, {15, 0}, {-1, 3}, {3, 63}}) play_move(2, x, y, "x");
    EXPECT_EQ(game_record.moveCount, before.moveCount);
    EXPECT_EQ(game_state.sideToMove, 2);
    EXPECT_TRUE(view.pane().empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(GameRecordTest, NullNoteSuppressesOnlyTheMoveLine) {
    // The note "null" is a marker that silences the move line while the stone is still played. An
    // empty note is an ordinary one and leaves the line ending at its colon.
    play_move(1, 7, 7, "null");
    play_move(2, 8, 7, "");
    EXPECT_EQ(view.pane(), "白2@I8:\r\n");
    EXPECT_EQ(game_record.moveCount, 2);
    EXPECT_EQ(game_state.board[7][7], 1);
}

TEST_F(GameRecordTest, ReplayingTheSameStoneKeepsTheRedoLine) {
    play({{7, 7}, {8, 7}, {8, 8}});  // H8 I8 I7
    ASSERT_TRUE(go_back());
    ASSERT_TRUE(go_back());
    play_move(2, 8, 7, "again");  // I8 by white, as before
    // Two steps back leave moveCount at 1 with redoCount still 3. Replaying the recorded second
    // stone moves on to 2 and keeps the third for go_forward. Entries count from 1, so moves[3] is
    // the third stone.
    EXPECT_EQ(game_record.redoCount, 3);
    ASSERT_TRUE(go_forward());
    EXPECT_EQ(game_record.moves[3], (MoveEntry{8, 8, 1}));
    EXPECT_EQ(game_state.board[8][8], 1);
}

TEST_F(GameRecordTest, PlayingADifferentStoneCutsTheRedoLine) {
    play({{7, 7}, {8, 7}, {8, 8}});
    go_back();
    go_back();
    play_move(2, 9, 6, "J9");
    // (9, 6) differs from the recorded second stone (8, 7), so the redo end drops from 3 to the
    // new count of 2 and nothing is left to step into.
    EXPECT_EQ(game_record.redoCount, 2);
    EXPECT_FALSE(go_forward());
}

TEST_F(GameRecordTest, BackAndForwardHandTheTurnByTheStonesColour) {
    play({{7, 7}, {8, 7}});
    events.clear();
    view.clear();
    ASSERT_TRUE(go_back());
    EXPECT_EQ(game_state.sideToMove, 2) << "white, who played the removed stone, moves again";
    EXPECT_EQ(game_state.board[8][7], 0);
    EXPECT_EQ(game_state.changed, 1);
    EXPECT_EQ(game_state.lastX, 8) << "go_back leaves the last point as it was";
    ASSERT_TRUE(go_forward());
    EXPECT_EQ(game_state.sideToMove, 1);
    // Stepping forward announces the stone as applied but, unlike play_move, sends no "before"
    // event.
    EXPECT_EQ(events, (std::vector<std::string>{"taken_back", "repaint", "applied 2 8,7", "repaint"}));
    EXPECT_TRUE(view.pane().find("白2") == std::string::npos) << "go_forward writes no move line";
    EXPECT_FALSE(go_forward());
}

TEST_F(GameRecordTest, GoBackOnAnEmptyRecordReportsNothingToTake) {
    EXPECT_FALSE(go_back());
    EXPECT_TRUE(events.empty());
}

TEST_F(GameRecordTest, ResetSetsChangedByWhoMovesFirst) {
    play({{7, 7}});
    events.clear();
    // With 'P' the human is black (1) and the computer 3 - 1 = 2; with 'C' the two swap. Black
    // moves first in both cases.
    for (auto [who, changed, human] : {std::tuple{'P', 1, 1}, {'C', 0, 2}}) {
        game_state.whoFirst = who;
        reset_game();
        EXPECT_EQ(game_state.changed, changed);
        EXPECT_EQ(game_state.humanColour, human);
        EXPECT_EQ(game_state.computerColour, 3 - human);
        EXPECT_EQ(game_state.sideToMove, 1);
        EXPECT_EQ(game_record.moveCount, 0);
        EXPECT_EQ(game_record.redoCount, 0);
        EXPECT_EQ(game_state.board[7][7], 0);
        EXPECT_EQ(display_copy().board[7][7], 0);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"reset", "repaint", "reset", "repaint"}));
}

TEST_F(GameRecordTest, OutputListPrintsTheRecord) {
    // Printing the empty record first shows that the call leaves nothing behind to appear in the
    // later output.
    output_list();
    play({{7, 7}, {8, 7}, {8, 8}});
    view.clear();
    output_list();
    EXPECT_EQ(view.pane(), "棋谱输出:H8 I8 I7 \r\n");
}

TEST_F(GameRecordTest, OutputListOnAnEmptyRecordWritesThePrefixOnly) {
    output_list();
    EXPECT_EQ(view.pane(), "棋谱输出:\r\n");
}

TEST_F(GameRecordTest, StoneSoundOnlyWhenOnAndForRealChannels) {
    play_stone_sound(1);
    play_stone_sound(2);
    play_stone_sound(3);
    settings.bSound = 0;
    play_stone_sound(1);
    // Four calls leave two events: channel 3 is dropped as unknown, and the last call comes after
    // bSound was cleared.
    EXPECT_EQ(events, (std::vector<std::string>{"sound 1", "sound 2"}));
}

TEST_F(GameRecordTest, ReloadBoardDropsTrialStones) {
    play({{7, 7}});
    // Writing to the board directly bypasses play_move, so neither the record nor the display copy
    // knows this stone.
    game_state.board[3][3] = 2;  // a stone that never reached the display
    reload_board();
    EXPECT_EQ(game_state.board[3][3], 0);
    EXPECT_EQ(game_state.board[7][7], 1);
}

TEST(ColourNames, CoverBothColoursAndTheRest) {
    EXPECT_STREQ(colour_name_cn(1), "黑");
    EXPECT_STREQ(colour_name_cn(2), "白");
    // Values other than 1 and 2 give a single space, not a null pointer or an empty string, so the
    // result can always be printed.
    EXPECT_STREQ(colour_name_cn(0), " ");
    EXPECT_STREQ(colour_name_en(1), "black");
    EXPECT_STREQ(colour_name_en(2), "white");
    EXPECT_STREQ(colour_name_en(7), " ");
}

}  // namespace
}  // namespace quorlan
