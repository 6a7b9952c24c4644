// bench_solver: runs Solver for the side to move on a fixed set of positions (wins by
// fours, wins that need threes, positions without a win, opponents with a counter-four,
// and seeded mid-game positions) and prints per position the result, the move and the
// median time of several runs, then "median_ms X" and "max_ms Y" over all positions.
// Before them "line_table_ms T", the time the judgement's line table takes to build (once
// per process); after them the cost of one judgement, "go_ns Z", the median time of a go
// call over every point of every position for both colours, and "go_signature H", a
// hash of every result and glist those calls leave: the same positions always print the
// same H, so a change to go that prints another one judges differently.
//
//   bench_solver              the fixed positions
//   bench_solver --openings   seeded openings of 5 to 13 stones near the centre instead

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "game/coord.h"
#include "game/game_state.h"
#include "game/message_log.h"
#include "solver/line_table.h"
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
// The stones lie in the square of side span whose lowest column and row is low.
std::string random_game(uint32_t seed, int stones, int low = 3, int span = 9) {
    std::mt19937 rng(seed);
    zero_game_state();
    std::string moves;
    int colour = 1;
    for (int placed = 0; placed < stones;) {
        const int x = low + static_cast<int>(rng() % static_cast<uint32_t>(span));
        const int y = low + static_cast<int>(rng() % static_cast<uint32_t>(span));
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

// Openings as the solver meets them early in a game: 5 to 13 stones in the 7 x 7 square
// around the centre, four seeds each.
std::vector<Position> openings() {
    std::vector<Position> list;
    for (int stones = 5; stones <= 13; ++stones) {
        for (uint32_t seed = 0; seed < 4; ++seed) {
            list.push_back(
                {"opening " + std::to_string(stones) + " stones, seed " + std::to_string(seed),
                 random_game(20270105u + 16 * static_cast<uint32_t>(stones) + seed, stones, 4, 7)});
        }
    }
    return list;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// FNV-1a over the bytes of one value.
template <typename T>
void hash_into(uint64_t& hash, const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (std::size_t i = 0; i < sizeof(T); ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
}

// Judges every point of every position for both colours, kRuns times over; prints the
// median time of one call and the signature of the results.
void bench_judgement(const std::vector<Position>& list) {
    constexpr int kPasses = 20;  // judgements of each position per run, to outlast the clock
    std::vector<double> per_call;
    uint64_t signature = 0xcbf29ce484222325ull;
    for (int run = 0; run < kRuns; ++run) {
        double ns = 0;
        long calls = 0;
        for (const Position& p : list) {
            set_up(p.moves);
            const auto start = std::chrono::steady_clock::now();
            for (int pass = 0; pass < kPasses; ++pass) {
                for (int x = 0; x < kBoardSize; ++x) {
                    for (int y = 0; y < kBoardSize; ++y) {
                        for (const int colour : {1, 2}) {
                            const int cls = go(x, y, colour, other_colour(colour));
                            if (run == 0 && pass == 0) {
                                hash_into(signature, cls);
                                hash_into(signature, glist.code);
                                hash_into(signature, glist.kind);
                                hash_into(signature, glist.pos);
                                hash_into(signature, glist.link3_num);
                                hash_into(signature, glist.KS3);
                                hash_into(signature, glist.K3);
                                hash_into(signature, glist.K4);
                                hash_into(signature, glist.K6);
                                hash_into(signature, glist.Cn5);
                                hash_into(signature, glist.points);
                            }
                        }
                    }
                }
            }
            const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
            ns += took.count();
            calls += kPasses * kBoardSize * kBoardSize * 2;
        }
        per_call.push_back(ns / static_cast<double>(calls));
    }
    std::printf("go_ns %.1f\n", median(per_call));
    std::printf("go_signature %016llx\n", static_cast<unsigned long long>(signature));
}

}  // namespace
}  // namespace quorlan

int main(int argc, char** argv) {
    using namespace quorlan;
    set_message_view(nullptr);
    const bool opening_set = argc > 1 && std::strcmp(argv[1], "--openings") == 0;
    if (argc > 1 && !opening_set) {
        std::fprintf(stderr, "usage: bench_solver [--openings]\n");
        return 2;
    }
    const auto build_start = std::chrono::steady_clock::now();
    const int judgements = line_table().judgement_count;
    const std::chrono::duration<double, std::milli> build = std::chrono::steady_clock::now() - build_start;
    std::printf("line_table_ms %.3f  (%d distinct judgements)\n", build.count(), judgements);
    const std::vector<Position> list = opening_set ? openings() : positions();
    std::vector<double> medians;
    for (const Position& p : list) {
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
    bench_judgement(list);
    return 0;
}
