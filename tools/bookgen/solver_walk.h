#pragma once
// The leaf test of the book builder: with black to move and no book, does black win by
// the program's own choice (the solver's move, else the block of white's only five
// point) against white's replies, to the end of the game?
//
// The walk follows black's choice and answers it with white's replies. Where black's
// move threatens five, only the block needs following (any other reply loses to the
// five at once). Elsewhere every empty point is a reply: those that can matter (on the
// lines through black's move, next to it, or making a white threat) are followed to
// the end; the others are answered by one more solver verdict, which the checker then
// confirms line by line. The walk is bounded by solver calls and by black moves;
// running out counts as "not shown", so the search expands that position instead.

#include <cstdint>

#include "tools/bookgen/proof_tables.h"

namespace quorlan {

struct WalkLimits {
    int max_solver_calls = 1500;  // per leaf test: about a third of a second
    int max_black_moves = 16;     // along one line
};

struct WalkStats {
    uint64_t leaf_tests = 0;    // leaf tests asked for, memo hits included
    uint64_t solver_calls = 0;  // Solver calls made by the walks
};

// Black to move on the game board. True when black is shown to win without the book.
// Verdicts are kept in tables.leaf by exact key; the board is unchanged afterwards.
bool solver_wins(ProofTables& tables, const WalkLimits& limits, WalkStats& stats);

}  // namespace quorlan
