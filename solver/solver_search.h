#pragma once
// The threat solver: does the side to move force a win by a chain of threats? It first
// looks for a win by continuous fours, then, unless the opponent wins by fours of its
// own, for one that also uses live threes. The search is a mutual recursion of defend
// (every answer the defender has to a threat) and attack (the attacker's next threat
// after that answer); it works with trial stones on the game's board and leaves the
// board exactly as it found it. Worker thread only, except reserve_marks (below).

#include <array>
#include <atomic>
#include <cstdint>

#include "solver/move_judgement.h"

namespace quorlan {

// Solver results.
constexpr int kSolverNothing = 0;  // no forced win found
constexpr int kSolverWin = 1;      // the output point starts a forced win
constexpr int kSolverFive = 5;     // the output point makes five at once

// Whether the side to move (colour) forces a win against opponent. mode 1 is the move
// driver's; mode 3 keeps the depth and win lines out of the log. Returns 0, 1 or 5 as
// above with the winning first move in (x_out, y_out); on 0 the outputs are -1, or left
// untouched when the opponent threatens five and the side to move cannot answer with a
// winning four.
int Solver(int colour, int opponent, int mode, int& x_out, int& y_out);

// Solver's first pass (depth_limit 10) on its own: a win it finds is the one Solver
// returns, at a fraction of the cost of a call whose first pass fails.
int solver_first_pass(int colour, int opponent, int mode, int& x_out, int& y_out);

// One pass of Solver with the current depth_limit; the same results.
int solver_pass(int colour, int opponent, int mode, int& x_out, int& y_out);

// The attacker has just put a stone at (x, y) making a threat of kind (3 a live three,
// 4 a four) that threat describes. -1 when every answer of the defender loses, 1 when
// some answer holds.
int defend(int x, int y, int kind, int defender, int attacker, int depth, const Glist& threat);

// 1 when the attacker wins from here, -1 otherwise. An empty (x, y) is a forced move the
// attacker must play; otherwise (x, y) holds the attacker's last stone and the attacker
// looks for its next threat near it.
int attack(int x, int y, int attacker, int defender, int depth);

// "Solver:<colour> go <point> win by len <length> attack!", unless mode is 3.
void report_win(int colour, int x, int y, int mode, int length);

// Which threats the attacker may still use: 3 live threes and fours, 4 fours only, 5 only
// a five at once (the defender has just made a four of its own).
extern uint8_t judge;
// defend levels a search with threes may go down: 10 in the first pass, 18 in the second.
extern int32_t depth_limit;
// defend calls of the reservation check (does the opponent win by fours?) over one
// Solver call; past kReserveNodeLimit every line counts as the opponent's win.
extern int32_t reserve_nodes;
constexpr int32_t kReserveNodeLimit = 160000;
// Set when the opponent was found to win by fours; it stops the second pass.
extern int32_t oppo_attack_ok;

// reserve_marks[x][y] is 1 where the opponent put a stone during the last reservation
// check. Written by the solver on the worker and read by the board view while it paints,
// hence relaxed atomics: a mark may be seen a paint late, never torn.
extern std::array<std::array<std::atomic<uint8_t>, 15>, 15> reserve_marks;

}  // namespace quorlan
