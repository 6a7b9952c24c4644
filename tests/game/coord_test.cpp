/*
 * Checks both directions of the conversion between board indices and the two characters of a
 * point's name, and the cutting of input text at its terminator. The decoders report a bad
 * character through the message view, so tests that decode keep a RecordingView alive around the
 * calls and then look at its boxes. The encoders have no such report and mark an off-board value
 * with a question mark.
 */
#include "game/coord.h"

#include <gtest/gtest.h>

#include "support/recording_view.h"

namespace quorlan {
namespace {

struct DecodeCase {
    char column;
    char row;
    int x;
    int y;
};

TEST(CoordTest, DecodesPointsOfBothCases) {
    testing::RecordingView view;
    // Rows run backwards as hexadecimal digits: y is 15 minus the digit, so '8' gives 7, 'a' gives
    // 5 and 'f' gives 0.
    const DecodeCase cases[] = {{'H', '8', 7, 7},  {'J', 'a', 9, 5}, {'o', 'f', 14, 0},
                                {'A', '1', 0, 14}, {'a', '9', 0, 6}, {'O', 'e', 14, 1}};
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(di_cover_char_1(c.column), c.x) << c.column;
        EXPECT_EQ(di_cover_char_2(c.row), c.y) << c.row;
    }
    EXPECT_TRUE(view.boxes().empty());
}

TEST(CoordTest, BadCharactersGive63AndOneDiagnosticEach) {
    struct BadCase {
        bool column;
        char ch;
        const char* text;
    };
    // Unlike columns, rows take lower case only, so 'A' is a bad row.
    const BadCase cases[] = {
        {false, 'A', "di_cover_char_2:[A][65]"}, {false, '0', "di_cover_char_2:[0][48]"},
        {false, ' ', "di_cover_char_2:[ ][32]"}, {false, 'g', "di_cover_char_2:[g][103]"},
        {false, '%', "di_cover_char_2:[%][37]"}, {true, 'P', "di_cover_char_1:[P][80]"},
        {true, 'p', "di_cover_char_1:[p][112]"}, {true, '1', "di_cover_char_1:[1][49]"},
    };
    for (const BadCase& c : cases) {
        // A new view for every case keeps the count of one box per character exact.
        testing::RecordingView view;
        const int8_t v = c.column ? di_cover_char_1(c.ch) : di_cover_char_2(c.ch);
        EXPECT_EQ(v, kBadCoord) << c.ch;
        const auto boxes = view.boxes();
        ASSERT_EQ(boxes.size(), 1u) << c.ch;
        EXPECT_EQ(boxes[0].caption, "F5_PRINT_P");
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(view.pane(), c.text) << "the diagnostic is logged exactly as shown";
    }
}

TEST(CoordTest, HighBytesAreNegativeInTheDiagnostic) {
    testing::RecordingView view;
    // The code is printed as a signed char: 0xE4 is 228, and 228 - 256 = -28.
    EXPECT_EQ(di_cover_char_1(static_cast<char>(0xE4)), kBadCoord);
    ASSERT_EQ(view.boxes().size(), 1u);
    EXPECT_NE(view.boxes()[0].text.find("[-28]"), std::string::npos);
}

TEST(CoordTest, EncodersMarkOffBoardValues) {
    EXPECT_EQ(column_char(15), '?');
    EXPECT_EQ(column_char(-1), '?');
    EXPECT_EQ(row_char(-1), '?');
    EXPECT_EQ(row_char(255), '?');
    EXPECT_EQ(row_char(14), '1');
    EXPECT_EQ(row_char(0), 'f');
    EXPECT_EQ(column_char(256 + 7), 'H') << "only the low 8 bits count";
}

TEST(CoordTest, EncodersAndDecodersRoundTrip) {
    testing::RecordingView view;
    for (int v = 0; v < kBoardSize; ++v) {
        EXPECT_EQ(di_cover_char_1(column_char(v)), v);
        EXPECT_EQ(di_cover_char_2(row_char(v)), v);
    }
    EXPECT_TRUE(view.boxes().empty());
}

TEST(CoordTest, ToAnsiStopsAtTheTerminatorAndKeepsHighBytes) {
    // The explicit length carries the embedded zero into the view; built from the bare literal,
    // the view would already end there and the cut would go untested.
    const auto text = to_ansi(std::string_view("List H8 \xE4\xBA\x94\0I8", 15));
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "List H8 \xE4\xBA\x94");
}

}  // namespace
}  // namespace quorlan
