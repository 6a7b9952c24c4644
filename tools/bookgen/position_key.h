#pragma once
// Keys of board positions for the book builder's tables. The exact key identifies the
// stones as they stand (the solver is not symmetric: it scans points in a fixed order,
// so its verdict belongs to one orientation). The canonical key is the least exact key
// over the eight symmetries, so a position and its mirror images share one proof; the
// book lookup finds every image because it tries all eight types.
//
// Both read the game board (board[x][y], 0 empty, 1 black, 2 white), which is where the
// solver works too.

#include <cstdint>

namespace quorlan {

// Zobrist keys over the 15 x 15 cells for the given colour (1 or 2).
uint64_t stone_key(int colour, int x, int y);

// The XOR of stone_key over every stone of the board.
uint64_t exact_key();

// The canonical key of the board and the first symmetry type (1..8) whose image has it.
// A point p of the board is the point spin_point(p, type) of the canonical orientation
// (board → canonical).
struct CanonicalKey {
    uint64_t key = 0;
    int type = 1;
};
CanonicalKey canonical_key();

// A cell as one byte, x * 15 + y, and back.
inline int cell_index(int x, int y) {
    return x * 15 + y;
}

}  // namespace quorlan
