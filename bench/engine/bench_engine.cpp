// bench_engine: fixed-depth searches over fixed positions, printing nodes, nodes per
// second and the chosen move per position and in total, then the cost of one make and
// unmake pair in each mode. The final "nodes N" line is a signature: the same build and
// positions always print the same N.
//
//   bench_engine [depth]    (default depth 8)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ai.h"
#include "engine/point_queries.h"
#include "game/coord.h"
#include "game/settings.h"

namespace {

// Heap allocations since the start of the process, to show that the search makes none.
std::size_t allocations = 0;

}  // namespace

void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace quorlan {
namespace {

struct BenchPosition {
    const char* name;
    const char* moves;  // the game from the first move, black first
};

// Openings, middle games from engine self-play, and positions full of fours and threes.
const BenchPosition kPositions[] = {
    {"opening 2", "H8 I9"},
    {"opening 3", "H8 I8 G9"},
    {"opening 6", "H8 H9 G9 I7 F8 E7"},
    {"opening 8", "H8 J9 H7 J7 I9 Ia K8 H9"},
    {"middle 12a", "H8 I9 I7 G9 J8 G8 J9 J7 H6 K9 I6 Ga"},
    {"middle 14a", "H8 J9 H7 J7 I9 Ia K8 H9 G8 J8 Ja G7 J6 I6"},
    {"middle 16a", "H8 J9 H7 J7 I9 Ia K8 H9 G8 J8 Ja G7 J6 I6 K9 K7"},
    {"middle 14b", "H8 G7 I8 J8 H9 I7 K9 H6 J7 Ga J9 I9 Ka Lb"},
    {"middle 18", "H8 I8 G9 I7 I9 G7 H7 H9 Ga H6 F8 G5 J8 I5 G8 I6 I4 Ha"},
    {"middle 20", "H8 I8 G9 I7 I9 G7 H7 H9 Ga H6 F8 G5 J8 I5 G8 I6 I4 Ha E8 D8"},
    {"threats 18a", "H8 I9 I7 G9 J8 G8 J9 J7 H6 K9 I6 Ga G7 H9 I8 F9 E9 I5"},
    {"threats 18b", "H8 G7 I8 J8 H9 I7 K9 H6 J7 Ga J9 I9 Ka Lb G8 Ia I6 G6"},
    {"win by fours", "G7 D4 F6 Hb E5 L3 Ha Af H9 Of I6 A1 J5 O1 K4 O8"},
    {"threats 12", "H8 I9 I8 J8 G8 F8 Ha Ib G9 Fa Ga Gb"},
};

uint16_t point_of(const std::string& s) {
    return cell_index(di_cover_char_1(s[0]), di_cover_char_2(s[1]));
}

void lay_out(AI& ai, const char* moves) {
    ai.newGame();
    std::istringstream in(moves);
    std::string mv;
    while (in >> mv) ai.make_move(point_of(mv), MoveMode::full);
}

double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Nanoseconds of one make_move + unmake_move over every candidate cell of the position.
double make_unmake_ns(AI& ai, MoveMode mode) {
    const EngineBoard& b = *ai.engine_board;
    std::vector<uint16_t> cells;
    for (int x = b.box.min_x; x <= b.box.max_x; ++x) {
        for (int y = b.box.min_y; y <= b.box.max_y; ++y) {
            const uint16_t i = cell_index(x, y);
            if (b.cells[i] == kEmptyCell && ai.point_records[i].near_count > 0) cells.push_back(i);
        }
    }
    const int rounds = 2000;
    const auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < rounds; ++r) {
        for (uint16_t c : cells) {
            ai.make_move(c, mode);
            ai.unmake_move(mode);
        }
    }
    return seconds_since(t0) * 1e9 / (double(rounds) * double(cells.size()));
}

int run(int depth) {
    _5.maxSec = 20000;  // the depth, not the clock, ends every search
    _5.debuginfo = 0;
    auto board = std::make_unique<EngineBoard>(15);
    auto ai = std::make_unique<AI>(board.get());
    if (!ai->tt) {
        std::fprintf(stderr, "bench_engine: no memory for the transposition table\n");
        return 1;
    }
    ai->max_depth = depth;
    // A program's table is resident after its first game, and clear keeps it so; writing
    // every page once here keeps the system's first-touch zeroing out of the timings.
    std::memset(static_cast<void*>(ai->tt->buckets), 0, std::size_t{ai->tt->bucket_count} * sizeof(TtBucket));

    int64_t total_nodes = 0;
    double total_seconds = 0;
    std::size_t search_allocations = 0;
    std::printf("%-16s %12s %10s %6s\n", "position", "nodes", "nps", "move");
    for (const BenchPosition& p : kPositions) {
        lay_out(*ai, p.moves);
        std::string note;
        const std::size_t before = allocations;
        const auto t0 = std::chrono::steady_clock::now();
        const uint16_t m = ai->think(note);
        const double s = seconds_since(t0);
        search_allocations += allocations - before;
        total_nodes += ai->nodes;
        total_seconds += s;
        std::printf("%-16s %12d %10.0f     %c%c\n", p.name, ai->nodes, ai->nodes / s, column_char(cell_x(m)),
                    row_char(cell_y(m)));
    }
    std::printf("total            %12lld %10.0f\n", static_cast<long long>(total_nodes),
                total_nodes / total_seconds);
    std::printf("heap allocations during the searches: %zu\n", search_allocations);

    lay_out(*ai, kPositions[8].moves);
    std::printf("make+unmake full  %.1f ns\n", make_unmake_ns(*ai, MoveMode::full));
    std::printf("make+unmake quick %.1f ns\n", make_unmake_ns(*ai, MoveMode::quick));

    std::printf("nodes %lld\n", static_cast<long long>(total_nodes));
    std::printf("nps %.0f\n", total_nodes / total_seconds);
    return 0;
}

}  // namespace
}  // namespace quorlan

int main(int argc, char** argv) {
    const int depth = argc > 1 ? std::atoi(argv[1]) : 8;
    if (depth < 2 || depth > 64) {
        std::fprintf(stderr, "usage: bench_engine [depth 2..64]\n");
        return 2;
    }
    return quorlan::run(depth);
}
