#include "tools/bookgen/solver_walk.h"

#include <cstdlib>
#include <vector>

#include "game/game_state.h"
#include "solver/move_judgement.h"
#include "solver/solver_search.h"
#include "tools/bookgen/move_candidates.h"
#include "tools/bookgen/position_key.h"

namespace quorlan {
namespace {

constexpr int kBlack = 1;
constexpr int kWhite = 2;
constexpr std::size_t kWalkMemoLimit = 4'000'000;  // about 150 MB per process

void put(int cell, int colour) {
    game_state.board[cell / 15][cell % 15] = static_cast<uint8_t>(colour);
}

// A white reply that can change the course of black's line: on one of the four lines
// through black's last move within five cells, within two cells of it, or a reply that
// makes a white three or four.
bool can_matter(int cell, int last) {
    const int dx = cell / 15 - last / 15;
    const int dy = cell % 15 - last % 15;
    const int ax = std::abs(dx);
    const int ay = std::abs(dy);
    if (ax <= 2 && ay <= 2) return true;
    if ((dx == 0 || dy == 0 || ax == ay) && ax <= 5 && ay <= 5) return true;
    return go(cell / 15, cell % 15, kWhite, kBlack) >= 2;
}

class Walk {
  public:
    Walk(ProofTables& tables, const WalkLimits& limits, WalkStats& stats)
        : tables_(tables), limits_(limits), stats_(stats) {}

    bool black_to_move(int depth) {
        const uint64_t key = exact_key();
        if (const auto it = tables_.leaf.find(key); it != tables_.leaf.end()) return it->second != 0;
        if (const auto it = tables_.walk_memo.find(key); it != tables_.walk_memo.end())
            return it->second != 0;
        const bool was_exhausted = exhausted_;
        exhausted_ = false;
        const bool wins = black_line(depth);
        // A failure for want of budget says nothing about the position: only a verdict
        // reached within the bounds is kept.
        if (wins || !exhausted_) {
            if (tables_.walk_memo.size() >= kWalkMemoLimit) tables_.walk_memo.clear();
            tables_.walk_memo.emplace(key, static_cast<uint8_t>(wins));
        }
        exhausted_ = exhausted_ || was_exhausted;
        return wins;
    }

    bool exhausted() const { return exhausted_; }

  private:
    // Black's choice as the program makes it without the book; 0 on nothing.
    int solver_verdict(int& x, int& y) {
        ++calls_;
        ++stats_.solver_calls;
        x = y = -1;
        return Solver(kBlack, kWhite, 3, x, y);
    }

    bool out_of_budget() {
        if (calls_ < limits_.max_solver_calls) return false;
        exhausted_ = true;
        return true;
    }

    bool black_line(int depth) {
        if (depth > limits_.max_black_moves || out_of_budget()) {
            exhausted_ = true;
            return false;
        }
        int x = -1;
        int y = -1;
        const int verdict = solver_verdict(x, y);
        if (verdict == kSolverFive) return true;
        int move = 0;
        if (verdict == kSolverWin && x >= 0 && x < 15 && y >= 0 && y < 15 && game_state.board[x][y] == 0) {
            move = cell_index(x, y);
        } else {
            const auto blocks = five_points(kWhite, 2);
            if (blocks.size() != 1) return false;
            move = blocks[0];
        }
        if (go(move / 15, move % 15, kBlack, kWhite) == 1) return true;
        put(move, kBlack);
        const bool wins = white_replies(depth, move);
        put(move, 0);
        return wins;
    }

    bool white_replies(int depth, int last) {
        if (!five_points(kWhite, 1).empty()) return false;  // white makes five now
        const auto fives = five_points(kBlack, 2);
        if (fives.size() >= 2) return true;
        if (fives.size() == 1) return reply_holds(fives[0], depth, true);
        // Replies that can matter first: a failure shows up sooner.
        std::vector<int> quiet;
        for (int cell = 0; cell < 225; ++cell) {
            if (game_state.board[cell / 15][cell % 15] != 0) continue;
            if (!can_matter(cell, last)) {
                quiet.push_back(cell);
            } else if (!reply_holds(cell, depth, true)) {
                return false;
            }
        }
        for (const int cell : quiet)
            if (!reply_holds(cell, depth, false)) return false;
        return true;
    }

    // After white's reply at cell, black still wins: followed to the end, or by the
    // solver's verdict alone.
    bool reply_holds(int cell, int depth, bool follow) {
        put(cell, kWhite);
        bool wins = false;
        if (follow) {
            wins = black_to_move(depth + 1);
        } else if (!out_of_budget()) {
            int x = -1;
            int y = -1;
            wins = solver_verdict(x, y) != kSolverNothing;
        }
        put(cell, 0);
        return wins;
    }

    ProofTables& tables_;
    const WalkLimits& limits_;
    WalkStats& stats_;
    int calls_ = 0;
    bool exhausted_ = false;
};

}  // namespace

bool solver_wins(ProofTables& tables, const WalkLimits& limits, WalkStats& stats) {
    ++stats.leaf_tests;
    Walk walk(tables, limits, stats);
    const uint64_t key = exact_key();
    const bool wins = walk.black_to_move(0);
    // The top verdict is kept even when the budget ran out: the search then expands the
    // position, and a later run with the same bounds would find the same.
    add_entry(tables, {TableKind::kLeaf, key, static_cast<uint8_t>(wins)});
    return wins;
}

}  // namespace quorlan
