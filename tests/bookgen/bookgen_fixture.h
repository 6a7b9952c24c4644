#pragma once
// What the book builder's tests share: positions written as move strings on the game
// board, black first and alternating, the program's answer from a written book, and a
// clean game state around each test.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "book/tree_lookup.h"
#include "book/tree_node.h"
#include "book/tree_resource.h"
#include "game/coord.h"
#include "game/game_state.h"
#include "game/message_log.h"
#include "game/settings.h"
#include "tools/bookgen/layered_table.h"

namespace quorlan {

// A table's entries in key order; a key listed twice (in two layers) fails the test.
inline std::map<uint64_t, int> table_contents(const LayeredTable& t) {
    std::map<uint64_t, int> m;
    t.for_each([&](uint64_t key, uint8_t value) { EXPECT_TRUE(m.emplace(key, value).second) << key; });
    return m;
}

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

// Black's answer that the program's lookup finds in a book's text after the moves, played
// as a record on the game (which is left so), as x * 15 + y; -1 where it finds none.
inline int book_answer(const std::string& text, const std::vector<int>& moves) {
    TreePtr tree(parse_tree_text(text));
    if (tree == nullptr) return -1;
    TreeNode* saved = SureWinTree;
    SureWinTree = tree.get();
    reset_game();
    for (const int cell : moves) play_move(game_state.sideToMove == 2 ? 2 : 1, cell / 15, cell % 15, "null");
    int x = -1;
    int y = -1;
    const bool found = find(x, y, 1) == 1;
    SureWinTree = saved;
    return found ? x * 15 + y : -1;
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
