// bench_solver: runs Solver for the side to move on a fixed set of positions (wins by
// fours, wins that need threes, positions without a win, opponents with a counter-four,
// and seeded mid-game positions) and prints per position the result, the move and the
// median time of several runs, then "median_ms X" and "max_ms Y" over all positions.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "game/coord.h"
#include "game/game_state.h"
#include "game/message_log.h"
#include "solver/move_judgement.h"
#include "solver/solver_search.h"

namespace quorlan {
namespace {

constexpr int kRuns = 5;

struct Position {
    std::string name;
    std::string moves;  // black first, alternating
};

// Puts the moves on an empty board; the side to move follows the last stone.
void set_up(std::string_view moves) {
    zero_game_state();
    game_state.sideToMove = 1;
    for (std::size_t at = 0; at + 1 < moves.size(); ++at) {
        if (moves[at] == ' ') continue;
        const int x = di_cover_char_1(moves[at]);
        const int y = di_cover_char_2(moves[at + 1]);
        ++at;
        game_state.board[x][y] = static_cast<uint8_t>(game_state.sideToMove);
        ++game_record.moveCount;
        game_state.sideToMove = other_colour(game_state.sideToMove);
    }
}

// A seeded game of random stones around the centre in which no stone makes a live three,
// a four or a five for its own side: the threats that remain come from stones that meet
// later (two sleeping threes crossing, a block that opens a line), so the search has
// work to do.
std::string random_game(uint32_t seed, int stones) {
    std::mt19937 rng(seed);
    zero_game_state();
    std::string moves;
    int colour = 1;
    for (int placed = 0; placed < stones;) {
        const int x = 3 + static_cast<int>(rng() % 9);
        const int y = 3 + static_cast<int>(rng() % 9);
        if (game_state.board[x][y] != 0) continue;
        const int cls = go(x, y, colour, other_colour(colour));
        if (cls >= 1) continue;
        game_state.board[x][y] = static_cast<uint8_t>(colour);
        moves += {column_char(x), row_char(y), ' '};
        colour = other_colour(colour);
        ++placed;
    }
    return moves;
}

std::vector<Position> positions() {
    std::vector<Position> list = {
        {"five at once", "H8 A1 I8 O1 J8 Af K8 Of"},
        {"overline", "H8 G8 I8 A1 J8 O1 K8 Af M8 Of"},
        {"two opponent five points", "A1 H9 O1 I9 Af J9 Of K9"},
        {"block makes an open four", "G9 H9 L6 I9 L7 J9 L8 K9"},
        {"open four", "H8 A1 I8 O1 J8 Af"},
        {"four then open four", "F8 E8 G8 A1 H8 O1 Ib Af Ia Of"},
        {"three fours", "C8 B8 D8 Fc E8 A1 Fb O1 Fa Of H9 O8 I9 H1"},
        {"double three", "G8 H9 H8 G7 Ia A1 I9 O1"},
        {"double three, opponent wins by fours", "G8 H9 H8 G7 Ia Be I9 Ce Of De"},
        {"counter-four", "F8 E8 G8 J7 H8 J6 Ib J5 Ia A1 J4 O1"},
        {"counter open four", "F8 E8 G8 J7 H8 J6 Ib J5 Ia A1 O1 Of"},
        {"empty board", ""},
        {"opening", "H8 I9 I7 G9 J6 H9 J9 J8"},
    };
    const int sizes[] = {12, 16, 20, 24, 28, 32, 36, 40, 44, 48};
    for (int i = 0; i < 10; ++i) {
        list.push_back({"seeded game " + std::to_string(i + 1) + " (" + std::to_string(sizes[i]) + " stones)",
                        random_game(20261221u + static_cast<uint32_t>(i), sizes[i])});
    }
    return list;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace
}  // namespace quorlan

int main() {
    using namespace quorlan;
    set_message_view(nullptr);
    std::vector<double> medians;
    for (const Position& p : positions()) {
        std::vector<double> times;
        int result = 0;
        int x = -1;
        int y = -1;
        for (int run = 0; run < kRuns; ++run) {
            set_up(p.moves);
            const auto start = std::chrono::steady_clock::now();
            result = Solver(game_state.sideToMove, other_colour(game_state.sideToMove), 3, x, y);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            times.push_back(took.count());
        }
        const double ms = median(times);
        medians.push_back(ms);
        const std::string move = result > 0 ? std::string{column_char(x), row_char(y)} : "-";
        std::printf("%-44s result %d  move %-3s  %9.3f ms  nodes %d\n", p.name.c_str(), result, move.c_str(),
                    ms, reserve_nodes);
    }
    std::printf("median_ms %.3f\n", median(medians));
    std::printf("max_ms %.3f\n", *std::max_element(medians.begin(), medians.end()));
    return 0;
}
