#pragma once
// The moves the book builder considers on the game board: the five points of a colour,
// and black's candidate answers where the book must answer, best first.

#include <vector>

namespace quorlan {

// Whether a stone of colour stands within two cells of (x, y), in any direction.
bool near_a_stone(int x, int y, int colour);

// Empty cells (x * 15 + y) where a stone of colour makes five or more, at most limit.
std::vector<int> five_points(int colour, int limit = 225);

// Black's candidate moves, best first. Forced cases come alone: the block of white's
// only five point, or nothing when white has two. Otherwise at most limit empty cells
// within two of a black stone, or where white would make a three or a four, ranked by
// the threat class black makes there plus the class white would make there (the
// point's value for attack and for defence), then by the stones next to it; after them
// up to quiet more cells near black's stones with the best shape for black (its twos).
// Where black has no three to make and white has twos, the blocks of white's threes
// fill the ranked list, and the moves that build black's next threats (one opening was
// proven in three minutes with them, where the ranked list alone had found no proof in
// days of search) would never be tried.
std::vector<int> black_candidates(int limit, int quiet = 3);

}  // namespace quorlan
