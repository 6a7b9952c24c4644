#pragma once
// Which stone sets the book can answer, so that the walk asks find only where it may
// answer. With black to move, find answers (returns 1) only when, under one of its eight
// transforms, the board's stones (with their colours) are exactly the stones of a tree
// path from the top level whose last node has replies: match_in_order follows the
// record's moves one by one, and match_on_board needs every stone of a path moveCount
// long on the board, which with distinct cells is the same set. The index holds a
// 128-bit key of each such path under all eight transforms; a board whose key is not
// there gets 0 from find.
//
// Invariants: the index describes the tree it was built from, and answers "may answer"
// for any other tree, for a board whose stone count is not moveCount or whose black and
// white counts differ (no path of those is kept), and for every board when the tree is
// malformed (a path that holds a cell twice, a cell off the board, a colour other than
// black and white), since the set argument then fails.

#include <array>
#include <cstdint>
#include <unordered_set>

#include "book/tree_node.h"

namespace quorlan {

// A set of stones as the XOR of two independent 64-bit keys per (colour, cell), so that
// two different sets share a key only when 128 bits agree.
struct StoneSetKey {
    uint64_t a = 0, b = 0;
    bool operator==(const StoneSetKey&) const = default;
    // Adds the stone, or takes it out again (colour 1 or 2, cell x * 15 + y).
    void toggle(int colour, int cell);
};
struct StoneSetKeyHash {
    std::size_t operator()(const StoneSetKey& k) const {
        return static_cast<std::size_t>(k.a ^ (k.b * 0x9E3779B97F4A7C15ull));
    }
};

// The stones on game_state.board: their key and their count per colour.
struct BoardStones {
    StoneSetKey key;
    int black = 0;
    int white = 0;
};
BoardStones board_stones();

class BookIndex {
  public:
    explicit BookIndex(const TreeNode* root);

    // False when the tree is malformed and every board is "may answer".
    bool usable() const { return usable_; }
    std::size_t size() const { return keys_.size(); }

    // With black to move on a board of these stones and moveCount stones in the record:
    // false only when find certainly returns 0 with the tree in SureWinTree.
    bool may_answer(const BoardStones& stones, int move_count) const;
    // The same for the board as it stands.
    bool may_answer() const;
    // With white to move on a board of these stones and moveCount stones in the record:
    // false only when may_answer is false after every white reply, so the walk can skip
    // asking it reply by reply. Kept for it: each path's key less one white stone.
    bool some_reply_may_answer(const BoardStones& stones, int move_count) const;

  private:
    const TreeNode* root_;
    bool usable_ = true;
    std::unordered_set<StoneSetKey, StoneSetKeyHash> keys_;
    std::unordered_set<StoneSetKey, StoneSetKeyHash> less_one_white_;
    std::array<bool, 226> length_kept_{};  // by stone count: some kept path is that long
};

}  // namespace quorlan
