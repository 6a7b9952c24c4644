#include "tools/bookgen/book_replies.h"

#include <unordered_set>

#include "game/game_state.h"
#include "solver/solver_search.h"
#include "tools/bookgen/move_candidates.h"
#include "tools/bookgen/position_key.h"

namespace quorlan {
namespace {

constexpr int kBlack = 1;
constexpr int kWhite = 2;

}  // namespace

ReplyNeeds replies_needing_book(ProofTables& tables, const WalkLimits& limits, WalkStats& stats) {
    ReplyNeeds needs;
    if (!five_points(kWhite, 1).empty()) {
        needs.lost = true;
        return needs;
    }
    std::vector<int> replies;
    bool test_each = true;
    if (const auto fives = five_points(kBlack, 2); fives.size() >= 2) {
        return needs;
    } else if (fives.size() == 1) {
        replies = fives;
    } else {
        int x = -1;
        int y = -1;
        ++stats.solver_calls;
        test_each = Solver(kBlack, kWhite, 3, x, y) != kSolverNothing;
        for (int cell = 0; cell < 225; ++cell)
            if (game_state.board[cell / 15][cell % 15] == 0) replies.push_back(cell);
    }

    std::unordered_set<uint64_t> classes;
    for (const int cell : replies) {
        auto& stone = game_state.board[cell / 15][cell % 15];
        stone = kWhite;
        const bool needed = !test_each || !solver_wins(tables, limits, stats);
        if (needed && classes.insert(canonical_key().key).second) needs.cells.push_back(cell);
        stone = 0;
    }
    return needs;
}

}  // namespace quorlan
