#pragma once
// What the book builder's tests share: positions written as move strings on the game
// board, black first and alternating, and a clean game state around each test.

#include <gtest/gtest.h>

#include <string_view>

#include "game/coord.h"
#include "game/game_state.h"
#include "game/message_log.h"
#include "game/settings.h"

namespace quorlan {

inline void set_up_board(std::string_view moves) {
    zero_game_state();
    int colour = 1;
    for (std::size_t at = 0; at + 1 < moves.size(); at += 3) {
        const int x = di_cover_char_1(moves[at]);
        const int y = di_cover_char_2(moves[at + 1]);
        ASSERT_EQ(game_state.board[x][y], 0) << moves;
        game_state.board[x][y] = static_cast<uint8_t>(colour);
        colour = other_colour(colour);
    }
}

class BookgenFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_settings();
        zero_game_state();
    }
    void TearDown() override { zero_game_state(); }
};

}  // namespace quorlan
