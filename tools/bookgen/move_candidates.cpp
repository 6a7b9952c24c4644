#include "tools/bookgen/move_candidates.h"

#include <algorithm>
#include <utility>

#include "game/game_state.h"
#include "solver/move_judgement.h"
#include "tools/bookgen/position_key.h"

namespace quorlan {
namespace {

constexpr int kBlack = 1;
constexpr int kWhite = 2;

// Weights by go's threat class (index 0..6): a black open four or four-three decides
// at once, a double three nearly; for white's classes, the same point denies it.
constexpr int kAttackWeight[7] = {0, 100000, 60, 900, 80, 1500, 3000};
constexpr int kDefenceWeight[7] = {0, 50000, 50, 700, 40, 1200, 2500};
constexpr int kSleepingThree = 15;

// Stones next to the cell, black's counting more: black builds on its own stones.
int neighbours(int x, int y) {
    int n = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const int u = x + dx;
            const int v = y + dy;
            if (u < 0 || u >= 15 || v < 0 || v >= 15) continue;
            if (game_state.board[u][v] == kBlack) n += 4;
            if (game_state.board[u][v] == kWhite) n += 1;
        }
    return n;
}

// Black's shape at an empty cell: in each direction, the most black stones a line of
// five through the cell, free of white stones, already holds (one makes a two there),
// and a bonus for every direction past the first that has some: twos in several
// directions are where the double threes of later moves come from.
int shape(int x, int y) {
    constexpr int kDirections[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    constexpr int kWeight[5] = {0, 4, 12, 12, 12};
    constexpr int kDirectionBonus = 10;
    int total = 0;
    int directions = 0;
    for (const auto& d : kDirections) {
        int most = 0;
        for (int start = -4; start <= 0; ++start) {
            int black = 0;
            bool open = true;
            for (int k = 0; k < 5 && open; ++k) {
                const int u = x + (start + k) * d[0];
                const int v = y + (start + k) * d[1];
                if (u < 0 || u >= 15 || v < 0 || v >= 15 || game_state.board[u][v] == kWhite) {
                    open = false;
                } else if (game_state.board[u][v] == kBlack) {
                    ++black;
                }
            }
            if (open) most = std::max(most, black);
        }
        total += kWeight[most];
        if (most > 0) ++directions;
    }
    return total + kDirectionBonus * std::max(0, directions - 1);
}

}  // namespace

bool near_a_stone(int x, int y, int colour) {
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) {
            const int u = x + dx;
            const int v = y + dy;
            if (u >= 0 && u < 15 && v >= 0 && v < 15 && game_state.board[u][v] == colour) return true;
        }
    return false;
}

std::vector<int> five_points(int colour, int limit) {
    std::vector<int> points;
    for (int x = 0; x < 15 && static_cast<int>(points.size()) < limit; ++x)
        for (int y = 0; y < 15 && static_cast<int>(points.size()) < limit; ++y)
            if (game_state.board[x][y] == 0 && go(x, y, colour, other_colour(colour)) == 1) {
                points.push_back(cell_index(x, y));
            }
    return points;
}

std::vector<int> black_candidates(int limit, int quiet) {
    if (const auto fives = five_points(kBlack, 1); !fives.empty()) return fives;
    const auto white_fives = five_points(kWhite, 2);
    if (white_fives.size() == 1) return white_fives;
    if (white_fives.size() > 1) return {};

    std::vector<std::pair<int, int>> scored;  // (score, cell)
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y) {
            if (game_state.board[x][y] != 0) continue;
            const int attack = go(x, y, kBlack, kWhite);
            const int sleeping = glist.KS3 != 0 ? kSleepingThree : 0;
            const int defence = go(x, y, kWhite, kBlack);
            // Black attacks near its own stones; far from them only to stop a white threat.
            if (!near_a_stone(x, y, kBlack) && (defence < 2 || !near_a_stone(x, y, kWhite))) continue;
            // A four and nothing else spends a threat for one forced block: the solver
            // already tries every line of fours, and in the search such moves chain
            // into long forced lines that prove nothing. It stays where it also blocks.
            if (attack == 4 && defence < 2) continue;
            const int score = kAttackWeight[attack] + kDefenceWeight[defence] + sleeping + neighbours(x, y);
            scored.emplace_back(-score, cell_index(x, y));
        }
    std::sort(scored.begin(), scored.end());
    std::vector<int> moves;
    for (int i = 0; i < static_cast<int>(scored.size()) && i < limit; ++i) moves.push_back(scored[i].second);
    // The quiet moves come from the cells the ranked list left out.
    std::vector<std::pair<int, int>> shaped;  // (-value, cell)
    for (std::size_t i = moves.size(); i < scored.size(); ++i) {
        const int cell = scored[i].second;
        if (!near_a_stone(cell / 15, cell % 15, kBlack)) continue;
        shaped.emplace_back(-shape(cell / 15, cell % 15) * 8 - neighbours(cell / 15, cell % 15), cell);
    }
    std::sort(shaped.begin(), shaped.end());
    for (int i = 0; i < static_cast<int>(shaped.size()) && i < quiet; ++i) moves.push_back(shaped[i].second);
    return moves;
}

}  // namespace quorlan
