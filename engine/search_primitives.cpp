/*
 * Gives the searches a verdict, a static value and a depth cost for a position, reading the
 * counters the board keeps for each side. Only terminal_score changes the board, through trial
 * moves it takes back; evaluate and depth_step just read, the latter scanning the box when no
 * threat narrows the replies. The time helpers at the end share one process-wide budget override.
 */
#include "engine/search_primitives.h"

#include <chrono>
#include <cmath>

#include "engine/ai.h"
#include "engine/pattern_tables.h"
#include "engine/point_queries.h"
#include "game/settings.h"

namespace quorlan {

namespace {

bool has_four_point(const int32_t (&c)[12]) {
    return c[7] != 0 || c[8] != 0 || c[9] != 0 || c[10] != 0;
}

}  // namespace

// The tests run from the fastest win to the slowest, and each relies on the earlier ones having
// failed: when an open four counts as a win, the opponent has no five point to use first. At ply 6
// that open four gives 30000 - 2 - 6 = 29992.
int32_t terminal_score(PatternBoard& pb) {
    const EngineBoard& b = *pb.engine_board;
    const int me = b.side_to_move;
    const int opp = b.opponent;
    const int32_t ply = pb.ply_count;
    const int32_t(&c)[2][12] = pb.type_count;

    if (c[me][kTypeFive] >= 1) return kWinScore - ply;
    if (c[opp][kTypeFive] >= 2) return ply - (kWinScore - 1);
    // One five point for the opponent: the block is forced, no verdict.
    if (c[opp][kTypeFive] == 1) return 0;
    if (c[me][kTypeOpenFour] >= 1) return kWinScore - 2 - ply;
    if (c[me][kTypeFourThree] >= 1) {
        if (!has_four_point(c[opp])) return kWinScore - 4 - ply;
        // The opponent has fours of its own: a four-three wins only where the forced
        // block of the four gives the opponent no four.
        int n = c[me][kTypeFourThree];
        // n is the number of four-three cells still to try, copied beforehand because c refers to
        // the live counts; at zero both loops end.
        for (int x = b.box.min_x; x <= b.box.max_x && n > 0; ++x) {
            for (int y = b.box.min_y; y <= b.box.max_y; ++y) {
                const uint16_t cell = cell_index(x, y);
                const PointRecord& r = pb.point_records[cell];
                if (b.cells[cell] != kEmptyCell || r.near_count == 0 || r.point_type[me] != kTypeFourThree) {
                    continue;
                }
                pb.make_move(cell, MoveMode::quick);
                const uint16_t block = five_point(pb, cell, me);
                const bool safe = pb.point_records[block].point_type[opp] < kTypeFour;
                pb.unmake_move(MoveMode::quick);
                if (safe) return kWinScore - 4 - ply;
                if (--n == 0) break;
            }
        }
    }
    if (c[me][kTypeDoubleThree] >= 1 && !has_four_point(c[opp])) return kWinScore - 4 - ply;
    return 0;
}

int32_t evaluate(const AI& ai) {
    const int32_t raw = raw_eval(ai);
    const int32_t ply = ai.ply_count;
    if (ply < 1) return raw;
    // The parent's value was taken from the other side, so subtracting it adds it in our view: 35
    // against a stored -20 gives 55 / 2 = 27.
    return (raw - ai.eval_at_ply[ply - 1]) / 2;
}

double depth_step(const AI& ai) {
    const EngineBoard& b = *ai.engine_board;
    const int32_t(&c)[12] = ai.type_count[b.opponent];
    int n = 0;
    if (c[kTypeFive] == 1) {
        n = 1;
    } else if (c[kTypeOpenFour] > 0) {
        n = c[kTypeOpenFour] == 1 ? 3 : 2 * c[kTypeOpenFour];
    } else {
        for (int x = b.box.min_x; x <= b.box.max_x; ++x) {
            for (int y = b.box.min_y; y <= b.box.max_y; ++y) {
                const uint16_t cell = cell_index(x, y);
                // Counted without a branch: which cells are candidates is unpredictable.
                n += (b.cells[cell] == kEmptyCell) & (ai.point_records[cell].near_count > 0);
            }
        }
    }
    // No candidate cell does not arise in play; it is taken as one reply.
    if (n == 0) n = 1;
    // Twenty candidates make a step of 1; a lone open four, with 3 replies, about 0.37.
    return std::log(static_cast<double>(n)) * ai.inv_log20;
}

std::atomic<int32_t> think_budget_ms{0};

int32_t think_budget() {
    const int32_t ms = think_budget_ms.load(std::memory_order_relaxed);
    return ms > 0 ? ms : _5.maxSec * 1000;
}

int32_t clock_ms() {
    using namespace std::chrono;
    static const steady_clock::time_point base = steady_clock::now();
    return static_cast<int32_t>(duration_cast<milliseconds>(steady_clock::now() - base).count());
}

}  // namespace quorlan
