#include "engine/alpha_beta.h"

#include <algorithm>
#include <cmath>

#include "engine/ai.h"
#include "engine/search_primitives.h"
#include "engine/thinking_display.h"
#include "engine/threat_search.h"
#include "game/game_state.h"
#include "game/message_log.h"
#include "game/settings.h"

namespace quorlan {

int32_t mm_clock_countdown = 0;

namespace {

// A threat search may work down to this many plies below its horizon node.
constexpr int kVcReach = 38;
// A line that reaches this ply meets the horizon whatever its depth, so that neither this
// search nor a threat search below it indexes past the per-ply lists.
constexpr int kHorizonGuardPly = kMaxPly - 1 - kVcReach;

constexpr float kIidFactor = 0.6666667f;

uint16_t move_back(const EngineBoard& b, int k) {
    return b.move_count - k >= 0 ? b.move_stack[b.move_count - k] : 0;
}

bool is_near(uint16_t m, uint16_t prev) {
    const int32_t d = cell_distance(m, prev);
    return d <= 2 || (same_line(m, prev) && d <= 4);
}

// The threat search of a horizon node for attacker, from the side to move's view.
int32_t horizon_vc(AI& ai, int ply, int attacker) {
    ai.vc_limit = ply + kVcReach;
    ai.vc_side = attacker;
    return vc(ai, true);
}

}  // namespace

int32_t alpha_beta(AI& ai, float depth, int32_t alpha, int32_t beta, bool pv) {
    const EngineBoard& b = *ai.engine_board;
    const int32_t ply = ai.ply_count;
    const int me = b.side_to_move;
    const int opp = b.opponent;

    ai.nodes += 1;
    ai.tt->prefetch(static_cast<uint32_t>(b.hash));

    // Mate-distance clamp.
    alpha = std::max(alpha, ply - kWinScore);
    beta = std::min(beta, kWinScore - 1 - ply);
    if (alpha >= beta) return alpha;

    // Forced-win verdict, full board.
    const int32_t t = terminal_score(ai);
    if (t != 0) {
        ai.max_ply = std::max(ai.max_ply, ply);
        return t;
    }
    if (b.cell_count - b.move_count <= 1) return 0;

    int32_t ev = evaluate(ai);
    const int32_t five_threats = ai.type_count[opp][11];
    const int32_t four_threats = ai.type_count[opp][10] + ai.type_count[opp][11];

    // Horizon: the static value stands unless a threat search finds a forced result.
    if ((depth <= 0 && ply >= ai.root_depth) || ply >= kHorizonGuardPly) {
        ai.max_ply = std::max(ai.max_ply, ply);
        if (ev >= beta) {
            if (five_threats == 0) return ev;
            const int32_t v = horizon_vc(ai, ply, opp);
            return v <= kLossThreshold ? v : ev;
        }
        if (five_threats == 0) {
            const int32_t v = horizon_vc(ai, ply, me);
            return v >= kWinThreshold ? v : ev;
        }
        if (ev < alpha) return ev;
        const int32_t v = horizon_vc(ai, ply, opp);
        return v <= kLossThreshold ? v : ev;
    }

    // Table.
    const uint32_t low = static_cast<uint32_t>(b.hash);
    const uint32_t key = static_cast<uint32_t>(b.hash >> 32);
    TtEntry* entry = nullptr;
    uint16_t hash_move = 0;
    if (ai.tt->probe(low, key, entry)) {
        const int32_t required = static_cast<int32_t>(std::floor(depth + 0.5f)) + (pv ? 1 : 0);
        if (entry_cuts(*entry, required, alpha, beta, ply)) return entry_value(*entry, ply);
        hash_move = entry->move;
        const int32_t tv = entry_value(*entry, ply);
        const uint8_t kind = entry->flags & 3;
        if ((kind == kBoundLower && tv > ev) || (kind == kBoundUpper && tv <= ev)) ev = tv;
    }

    ai.expanded += 1;

    // Clock, on every 3001st node that gets here.
    if (--mm_clock_countdown < 0) {
        mm_clock_countdown = 3000;
        const int32_t elapsed = clock_ms() - ai.start_time;
        thinkSeconds.store(elapsed / 1000, std::memory_order_relaxed);
        if (elapsed > think_budget()) {
            ai.stop = 1;
            if (_5.debuginfo) log_message("mm:time out terminate mm\r\n");
        }
    }
    // The window's stop request counts from iteration 5 on; it takes effect once the
    // next child has returned.
    if (game_state.stopRequest.load(std::memory_order_relaxed) && ai.iteration_depth > 4 && !ai.stop) {
        ai.stop = 1;
        if (_5.debuginfo) log_message("mm:terminate stop\r\n");
    }

    ai.eval_at_ply[ply] = raw_eval(ai);

    // Static margins near the horizon.
    {
        const float whole = std::floor(depth);
        const int k = whole > 0 ? static_cast<int>(whole) : 0;
        if (!pv && depth < ai.alpha_margin_depth && ev + ai.alpha_margins[k] < alpha) return ev;
        if (depth < ai.beta_margin_depth && ev - ai.beta_margins[k] >= beta) return ev;
    }

    // Internal iterative deepening, for a move to try first.
    if (pv && !is_empty_cell(b, hash_move) && depth >= ai.iid_min_depth && four_threats == 0) {
        alpha_beta(ai, depth * kIidFactor, alpha, beta, pv);
        if (ai.tt->probe(low, key, entry)) hash_move = entry->move;
    }

    // Moves.
    MoveList& list = ai.move_lists[ply];
    list.reset_with(hash_move);
    int32_t best = kNoScore;
    uint16_t best_move = 0;
    uint8_t bound = kBoundUpper;
    int n = 0;
    const int late_limit = std::max(2 * (32 - ply), 25);
    const double step = depth >= 0 ? depth_step(ai) : std::min(depth_step(ai), 1.0);
    const float child_depth = static_cast<float>(depth - step);
    const uint16_t prev1 = move_back(b, 1);
    const uint16_t prev2 = move_back(b, 2);
    const uint16_t prev3 = move_back(b, 3);

    uint16_t m = 0;
    while (next_move(ai, list, m)) {
        n += 1;
        const PointRecord& r = ai.point_records[m];

        // Late pruning of quiet moves; a move that makes or breaks a pattern is always
        // searched.
        if (r.point_type[0] == 0 && r.point_type[1] == 0) {
            const bool near1 = is_near(m, prev1);
            bool skip;
            if (best <= kLossThreshold) {
                skip = n > std::max(late_limit, 50) && !(near1 && cell_distance(m, prev3) <= 4);
            } else {
                skip = n > late_limit;
            }
            if (!skip && !pv && best > kLossThreshold && ply >= ai.root_depth - 2 && child_depth <= 1.0f) {
                const int limit = near1 ? (is_near(m, prev2) ? 24 : 18) : 10;
                skip = n >= limit;
            }
            if (skip) continue;
        }

        ai.make_move(m, MoveMode::full);
        int32_t v = 0;
        if (!pv || n > 1) v = -alpha_beta(ai, child_depth, -alpha - 1, -alpha, false);
        if (pv && (n <= 1 || (alpha < v && v < beta))) v = -alpha_beta(ai, child_depth, -beta, -alpha, true);
        ai.unmake_move(MoveMode::full);

        if (ai.stop) return best;
        if (v > best) {
            best = v;
            best_move = m;
            if (v >= beta) {
                bound = kBoundLower;
                break;
            }
            if (v > alpha) {
                bound = kBoundExact;
                alpha = v;
            }
        }
    }

    if (ai.stop) return best;
    store_entry(*entry, b.hash, best_move, best, static_cast<int32_t>(std::floor(depth + 0.5f)), bound, ply,
                ai.tt->generation);
    return best;
}

}  // namespace quorlan
