/*
 * Runs typed text through run_input_text and checks the resulting record, settings, pane text and
 * diagnostic boxes. The text is passed in the global inputText, and a "List" text lays out a new
 * record while command words change settings and leave the record alone. Points are found by
 * scanning for a column letter and decoding the byte after it as the row, so the odd inputs here
 * show what the scan does with bytes that are not points.
 */
#include "game/typed_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/coord.h"
#include "game/game_state.h"
#include "game/settings.h"
#include "support/recording_view.h"

namespace quorlan {
namespace {

class TypedInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zero_game_state();
        reset_settings();
        // Only the sound callback is set. Sounds are counted because they follow the letters
        // found, not the stones played.
        sound_id_ = add_listener({.stone_sound = [this](int) { ++sounds; }});
    }
    void TearDown() override { remove_listener(sound_id_); }

    // The record as text, "H8 I8 ..." with each stone's colour checked to alternate.
    std::string record() const {
        std::string text;
        for (int i = 1; i <= game_record.moveCount; ++i) {
            const MoveEntry& e = game_record.moves[i];
            // Entries count from 1 and black starts, so odd entries are black.
            EXPECT_EQ(e.colour, i % 2 == 1 ? 1 : 2) << "stone " << i;
            if (!text.empty()) text += ' ';
            text += column_char(e.x);
            text += row_char(e.y);
        }
        return text;
    }
    void run(const std::string& text) {
        inputText = text;
        run_input_text();
    }

    testing::RecordingView view;
    int sounds = 0;
    int sound_id_ = 0;
};

TEST_F(TypedInputTest, TheDefaultTextLaysOutThirteenStones) {
    run(kDefaultInputText);
    EXPECT_EQ(record(), "H8 I8 I7 J6 G9 H7 H9 J9 G6 J8 Ja J5 J7");
    EXPECT_EQ(game_state.sideToMove, 2);
    EXPECT_EQ(game_state.whoFirst, 'P');
    EXPECT_EQ(game_state.humanColour, 1);
    EXPECT_EQ(game_state.changed, 1);
    EXPECT_EQ(sounds, 13);
    EXPECT_EQ(view.pane(), "List: H8 I8 I7 J6 G9 H7 H9 J9 G6 J8 Ja J5 J7 \r\n")
        << "stones of a record write no move lines";
}

TEST_F(TypedInputTest, KeywordsAndPointsAreCaseBlind) {
    // The keyword need not open the text, and a tab separates points as well as a space does.
    // Every run replaces the record of the run before.
    for (const char* text : {"list h8 i8", "LIST H8 I8", "xx List H8\tI8"}) {
        run(text);
        EXPECT_EQ(record(), "H8 I8") << text;
    }
}

TEST_F(TypedInputTest, ARepeatedPointIsSkippedSilently) {
    run("List H8 H8");
    EXPECT_EQ(record(), "H8");
    EXPECT_TRUE(view.boxes().empty());
    EXPECT_EQ(sounds, 2) << "the sound comes for every letter found";
}

TEST_F(TypedInputTest, ABadRowShowsTheDiagnosticAndTheScanGoesOnTwoBytesLater) {
    // A bad row uses up both bytes: "h0" and "hz" give one box each, and the scan still finds I8
    // behind them.
    run("List h0 hz I8");
    EXPECT_EQ(record(), "I8");
    const auto boxes = view.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "di_cover_char_2:[0][48]");
    EXPECT_EQ(boxes[1].text, "di_cover_char_2:[z][122]");
}

TEST_F(TypedInputTest, ALetterAtTheVeryEndEndsTheScan) {
    run("List H8 I");
    EXPECT_EQ(record(), "H8");
    const auto boxes = view.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "di_cover_char_2:[][0]");
}

TEST_F(TypedInputTest, HighBytesAreNotLetters) {
    // The UTF-8 bytes of these characters are all 0x80 or above, so none is taken for a column and
    // the letter right behind them is still found.
    run("List 黑H8 白I8");
    EXPECT_EQ(record(), "H8 I8");
    EXPECT_TRUE(view.boxes().empty());
}

TEST_F(TypedInputTest, CommandsSwitchDebugAndTime) {
    run("debug on");
    EXPECT_EQ(_5.debuginfo, 1);
    run("time max");
    EXPECT_EQ(_5.maxSec, 20000);
    // 20000 seconds are about 5.6 hours, which the line shows as whole hours, 5.
    EXPECT_EQ(view.pane(), "INPUT:_5.debuginfo=1\r\nINPUT:_5.maxSec=20000s=20000000ms=5h\r\n");
    EXPECT_EQ(game_record.moveCount, 0) << "a command lays out nothing";
}

TEST_F(TypedInputTest, OnAndOffTogetherSwitchDebugOnThenOff) {
    run("DEBUG ON OFF");
    EXPECT_EQ(_5.debuginfo, 0);
    EXPECT_EQ(view.pane(), "INPUT:_5.debuginfo=1\r\nINPUT:_5.debuginfo=0\r\n");
}

TEST_F(TypedInputTest, CommandWordsAfterListAreReadAsPoints) {
    // With List present the command words are not obeyed, so maxSec keeps its value of 10. The t
    // lies beyond the last column O and is passed over.
    run("List H8 time max");
    // "time": the i with "m" as its row is a bad point, and so is the e with the space
    // after it; "max": the m with "a" as its row is M(12, 5).
    EXPECT_EQ(_5.maxSec, 10);
    EXPECT_EQ(record(), "H8 Ma");
    ASSERT_EQ(view.boxes().size(), 2u);
    EXPECT_EQ(view.boxes()[0].text, "di_cover_char_2:[m][109]");
    EXPECT_EQ(view.boxes()[1].text, "di_cover_char_2:[ ][32]");
}

TEST_F(TypedInputTest, ATextWithoutKeywordsDoesNothing) {
    run("hello");
    EXPECT_EQ(game_record.moveCount, 0);
    EXPECT_TRUE(view.pane().empty());
}

}  // namespace
}  // namespace quorlan
