#pragma once
// What the solver's tests share: a recording message view, a fixture that starts each
// test from an empty game with default settings, and positions written as move strings.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/coord.h"
#include "game/game_state.h"
#include "game/message_log.h"
#include "game/settings.h"

namespace quorlan {

// Keeps everything the log shows: the pane's text and every box.
class RecordingView : public MessageView {
  public:
    void append_pane(std::string_view text) override { pane += text; }
    void set_info_line(std::string_view text) override { info = text; }
    void show_box(std::string_view caption, std::string_view text) override {
        boxes.emplace_back(std::string(caption), std::string(text));
    }

    std::string pane;
    std::string info;
    std::vector<std::pair<std::string, std::string>> boxes;
};

// Sets up the board and the record from moves such as "H8 I8 I7", black first and
// alternating; the side to move is the colour after the last stone. The computer plays
// white, as after a new game in which the player moved first.
inline void set_up(std::string_view moves) {
    zero_game_state();
    game_state.computerColour = 2;
    game_state.humanColour = 1;
    game_state.sideToMove = 1;
    std::size_t at = 0;
    while (at < moves.size()) {
        if (moves[at] == ' ') {
            ++at;
            continue;
        }
        ASSERT_LT(at + 1, moves.size()) << "half a point in " << moves;
        const int x = di_cover_char_1(moves[at]);
        const int y = di_cover_char_2(moves[at + 1]);
        at += 2;
        ASSERT_TRUE(x >= 0 && x < kBoardSize && y >= 0 && y < kBoardSize) << moves;
        ASSERT_EQ(game_state.board[x][y], 0) << "point played twice in " << moves;
        const int colour = game_state.sideToMove;
        game_state.board[x][y] = static_cast<uint8_t>(colour);
        const int n = ++game_record.moveCount;
        game_record.moves[n] = {static_cast<int8_t>(x), static_cast<int8_t>(y), colour};
        game_record.redoMoves[n] = game_record.moves[n];
        game_record.redoCount = n;
        game_state.lastX = x;
        game_state.lastY = y;
        game_state.sideToMove = other_colour(colour);
    }
}

// A point from its text form, "H8" -> (7, 7).
inline Coord point(std::string_view text) {
    return {di_cover_char_1(text[0]), di_cover_char_2(text[1])};
}

inline std::string point_text(int x, int y) {
    return {column_char(x), row_char(y)};
}

class SolverFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_settings();
        zero_game_state();
        set_message_view(&view);
    }
    void TearDown() override {
        set_message_view(nullptr);
        reset_settings();
        zero_game_state();
    }

    RecordingView view;
};

}  // namespace quorlan
