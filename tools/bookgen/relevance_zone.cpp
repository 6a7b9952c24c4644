#include "tools/bookgen/relevance_zone.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "game/game_state.h"
#include "solver/move_judgement.h"
#include "tools/bookgen/move_candidates.h"

namespace quorlan {
namespace {

constexpr int kBlack = 1;
constexpr int kWhite = 2;
constexpr int kNear = 2;
constexpr int kLineReach = 5;

bool near_or_on_line(int cell, int centre) {
    const int dx = std::abs(cell / 15 - centre / 15);
    const int dy = std::abs(cell % 15 - centre % 15);
    if (dx <= kNear && dy <= kNear) return true;
    return (dx == 0 || dy == 0 || dx == dy) && dx <= kLineReach && dy <= kLineReach;
}

// A white stone there makes a four, a live three or a sleeping three. A sleeping three
// is a four in waiting: it can give white a win by fours, and the solver counts black's
// threes only when white has none.
bool white_threat(int cell) {
    return go(cell / 15, cell % 15, kWhite, kBlack) >= 2 || glist.KS3 != 0;
}

int distance(int a, int b) {
    return std::max(std::abs(a / 15 - b / 15), std::abs(a % 15 - b % 15));
}

}  // namespace

std::vector<int> relevance_zone(int threat, int last) {
    std::vector<std::pair<int, int>> zone;  // (distance to the threat, cell)
    for (int cell = 0; cell < 225; ++cell) {
        if (game_state.board[cell / 15][cell % 15] != 0) continue;
        // Beside black's stones: of 103 replies the checker found left to the solver
        // without a move, 92 lay within two cells of a black stone.
        if (near_or_on_line(cell, threat) || near_or_on_line(cell, last) ||
            near_a_stone(cell / 15, cell % 15, kBlack) || white_threat(cell)) {
            zone.emplace_back(distance(cell, threat), cell);
        }
    }
    std::sort(zone.begin(), zone.end());
    std::vector<int> cells;
    for (const auto& [d, cell] : zone) cells.push_back(cell);
    return cells;
}

}  // namespace quorlan
