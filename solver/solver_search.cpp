#include "solver/solver_search.h"

#include <algorithm>
#include <cassert>

#include "game/coord.h"
#include "game/game_state.h"
#include "game/message_log.h"
#include "game/settings.h"
#include "solver/line_patterns.h"
#include "solver/stone_reach.h"

namespace quorlan {

uint8_t judge = 4;
int32_t depth_limit = 10;
int32_t reserve_nodes = 0;
int32_t oppo_attack_ok = 0;
std::array<std::array<std::atomic<uint8_t>, 15>, 15> reserve_marks{};

namespace {

constexpr int kFirstPassDepth = 10;
constexpr int kSecondPassDepth = 18;
constexpr int kReserveDepthLimit = 44;  // defend levels of the reservation check
constexpr int kKnightDepthLimit = 6;    // knight-move threats only above this depth
constexpr int kLineReach = 6;           // how far attack looks along a line

constexpr std::array<Direction, 8> kKnightOffsets{
    {{-2, -1}, {-1, -2}, {1, -2}, {2, -1}, {2, 1}, {1, 2}, {-1, 2}, {-2, 1}}};

// One side's judgement of every point at the start of a pass: the class go returned
// and the glist it left. The phases read their first moves from it.
struct PointJudgement {
    int cls = -1;
    Glist record;
};
using JudgementTable = std::array<std::array<PointJudgement, kBoardSize>, kBoardSize>;
JudgementTable own_table;       // the side to move
JudgementTable opponent_table;  // the other side

uint8_t& cell(int x, int y) {
    return game_state.board[x][y];
}

// The stones near every point of the game's board, kept in step with the trial stones:
// every stone the search puts down or lifts goes through put and lift.
StoneReach reach;

void put(int x, int y, int colour) {
    cell(x, y) = static_cast<uint8_t>(colour);
    if (colour == 1 || colour == 2) reach.add(x, y, colour);
}

void lift(int x, int y) {
    const int colour = cell(x, y);
    if (colour == 1 || colour == 2) reach.remove(x, y, colour);
    cell(x, y) = 0;
}

int defend_threat(int x, int y, int kind, int defender, int attacker, int depth, const Glist& threat);
int attack_after(int x, int y, int attacker, int defender, int depth);

bool reserving() {
    return _5.ReservedFlag.load(std::memory_order_relaxed) == 1;
}

void set_reserved(int value) {
    _5.ReservedFlag.store(value, std::memory_order_relaxed);
}

void clear_reserve_marks() {
    for (auto& column : reserve_marks) {
        for (auto& mark : column) mark.store(0, std::memory_order_relaxed);
    }
}

// go's class of a colour stone at (x, y) and the glist it leaves; without a line holding
// two more of colour's stones an empty point has no live three or anything above it, and
// is given class 0 unjudged (the phases read no record below class 2).
PointJudgement judge_point(int x, int y, int colour, int opponent) {
    if (cell(x, y) == 0 && (colour == 1 || colour == 2) && !reach.has_line_of(x, y, colour, 2))
        return {0, {}};
    const int cls = go(x, y, colour, opponent);
    return {cls, glist};
}

void judge_points(JudgementTable& table, int colour, int opponent) {
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) table[x][y] = judge_point(x, y, colour, opponent);
    }
}

// Plays a trial stone of the attacker whose threat glist describes and asks whether
// the defender holds.
bool threat_wins(int x, int y, int kind, int attacker, int defender, int depth) {
    const Glist threat = glist;
    put(x, y, attacker);
    const int r = defend_threat(x, y, kind, defender, attacker, depth, threat);
    lift(x, y);
    return r == -1;
}

// The attacker's try at q under the current judge.
bool try_point(int x, int y, int attacker, int defender, int depth) {
    // Only a threat the judge allows can succeed: a live three needs two more of the
    // attacker's stones on one line through the point, a four three and a five four. A
    // point without them is passed over unjudged.
    if (attacker == 1 || attacker == 2) {
        const int others = judge == 3 ? 2 : judge == 5 ? 4 : 3;
        if (!reach.has_line_of(x, y, attacker, others)) return false;
    }
    const int c = go(x, y, attacker, defender);
    switch (c) {
        case 1:
            return true;
        case 2:
        case 3:
            return judge == 3 && threat_wins(x, y, 3, attacker, defender, depth);
        case 4:
        case 5:
            return judge != 5 && threat_wins(x, y, 4, attacker, defender, depth);
        case 6:
            return judge != 5;
        default:
            return false;
    }
}

// The defender's answer at p is placed, the attacker continues from (x, y) under
// new_judge, and judge is restored. True when the answer holds.
bool answer_holds(int px, int py, int x, int y, int defender, int attacker, int depth, uint8_t new_judge) {
    const uint8_t saved = judge;
    judge = new_judge;
    put(px, py, defender);
    const int r = attack_after(x, y, attacker, defender, depth);
    lift(px, py);
    judge = saved;
    return r != 1;
}

// Whether a pass found a win, and where.
struct Found {
    bool win = false;
    int x = -1;
    int y = -1;
};

Found win_by_fours(int a, int b) {
    judge = 4;
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            const PointJudgement& own = own_table[x][y];
            if (own.cls == 6) return {true, x, y};
            if (own.cls != 4 && own.cls != 5) continue;
            put(x, y, a);
            const int r = defend_threat(x, y, 4, b, a, 0, own.record);
            lift(x, y);
            if (r == -1) return {true, x, y};
        }
    }
    return {};
}

// Does b win by fours against a? The points b uses are marked in reserve_marks.
bool opponent_wins_by_fours(int a, int b) {
    judge = 4;
    set_reserved(1);
    if (_5.debuginfo.load(std::memory_order_relaxed)) log_message("Solver:make reservation\r\n");
    bool success = false;
    for (int x = 0; x < kBoardSize && !success; ++x) {
        for (int y = 0; y < kBoardSize && !success; ++y) {
            const PointJudgement& theirs = opponent_table[x][y];
            if (cell(x, y) != 0 || theirs.cls < 4 || theirs.cls > 6) continue;
            put(x, y, b);
            success = defend_threat(x, y, 4, a, b, 0, theirs.record) == -1;
            lift(x, y);
        }
    }
    set_reserved(0);
    return success;
}

// The win with threes, judged as if b already stood on every marked point.
Found win_with_threes(int a, int b) {
    std::array<std::array<bool, kBoardSize>, kBoardSize> placed{};
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            if (reserve_marks[x][y].load(std::memory_order_relaxed) == 1 && cell(x, y) == 0) {
                put(x, y, b);
                placed[x][y] = true;
            }
        }
    }
    judge_points(own_table, a, b);
    judge = 3;
    Found found;
    for (int x = 0; x < kBoardSize && !found.win; ++x) {
        for (int y = 0; y < kBoardSize && !found.win; ++y) {
            const PointJudgement& own = own_table[x][y];
            int kind = 0;
            if (own.cls == 2 || own.cls == 3) kind = 3;
            if (own.cls >= 4 && own.cls <= 6) kind = 4;
            if (kind == 0) continue;
            put(x, y, a);
            if (defend_threat(x, y, kind, b, a, 0, own.record) == -1) found = {true, x, y};
            lift(x, y);
        }
    }
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            if (placed[x][y]) lift(x, y);
        }
    }
    return found;
}

}  // namespace

void report_win(int colour, int x, int y, int mode, int length) {
    if (mode == 3) return;
    log_message("Solver:%s go %c%c win by len %d attack!\r\n", colour_name_en(colour), column_char(x),
                row_char(y), length);
}

namespace {

int defend_threat(int x, int y, int kind, int defender, int attacker, int depth, const Glist& threat) {
    if (reserving()) {
        ++reserve_nodes;
        reserve_marks[x][y].store(1, std::memory_order_relaxed);
        if (reserve_nodes > kReserveNodeLimit || depth >= kReserveDepthLimit) return -1;
    }
    if (depth >= depth_limit && judge == 3) return 1;
    ++depth;

    for (int i = 0; i < 4; ++i) {
        if (threat.kind[i] != kind) continue;
        const int code = threat.code[i];
        assert(code >= 0 && code < kFiveCode);
        const auto [dx, dy] = kDirections[i];
        const bool open_both = threat.link3_num[i] == 2;
        for (uint32_t list = defence_offsets[code]; list != 0; list >>= 4) {
            const int u = static_cast<int>(list & 15) - 1;
            // The far cells of a three open on both sides need no answer.
            if (open_both && ((code == 0 && u == 5) || (code == 1 && u == 0))) continue;
            const int px = x - threat.pos[i] * dx + u * dx;
            const int py = y - threat.pos[i] * dy + u * dy;

            const int c = go(px, py, defender, attacker);
            const Glist g = glist;
            if (c == 1) return 1;
            if (c == -1 || c > 6) continue;
            const uint8_t s = judge;
            const uint8_t threes_off = s == 3 ? 4 : s;
            if (c >= 4) {
                if (g.Cn5 < 1) {
                    F5_PRINT_P("defense glist.Cn5<1 error ");
                    continue;
                }
                const uint8_t five_only = (s == 3 || s == 4) ? 5 : s;
                if (g.Cn5 == 1) {
                    // The defender's answer is a four: the attacker must block its five
                    // point, and wins only if that block carries the attack on, or if
                    // the attacker has a five at once.
                    const int fx = g.points[0] / kBoardSize;
                    const int fy = g.points[0] % kBoardSize;
                    if (!answer_holds(px, py, fx, fy, defender, attacker, depth, threes_off)) continue;
                }
                if (answer_holds(px, py, x, y, defender, attacker, depth, five_only)) return 1;
                continue;
            }
            // A live three or a sleeping three in the answer takes the attacker's threes away.
            const bool answer_threatens = c == 2 || c == 3 || g.KS3 != 0;
            if (answer_holds(px, py, x, y, defender, attacker, depth, answer_threatens ? threes_off : s))
                return 1;
        }
    }
    return -1;
}

int attack_after(int x, int y, int attacker, int defender, int depth) {
    if (cell(x, y) == 0) return try_point(x, y, attacker, defender, depth) ? 1 : -1;

    if (reserving()) {
        if (judge < 4) log_message("_5.ReservedFlag==1  judge<4 \r\n");
        for (int qx = 0; qx < kBoardSize; ++qx) {
            for (int qy = 0; qy < kBoardSize; ++qy) {
                if (cell(qx, qy) == 0 && try_point(qx, qy, attacker, defender, depth)) return 1;
            }
        }
        return -1;
    }

    for (const auto [dx, dy] : kDirections) {
        for (const int sign : {-1, 1}) {
            const int steps = std::min(kLineReach, steps_to_edge(x, y, sign * dx, sign * dy));
            for (int k = 1; k <= steps; ++k) {
                const int qx = x + sign * k * dx;
                const int qy = y + sign * k * dy;
                const int c = cell(qx, qy);
                if (c == defender) break;
                if (c == 0 && try_point(qx, qy, attacker, defender, depth)) return 1;
            }
        }
    }
    if (depth < kKnightDepthLimit && judge == 3) {
        for (const auto [dx, dy] : kKnightOffsets) {
            const int qx = x + dx;
            const int qy = y + dy;
            if (on_board(qx, qy) && cell(qx, qy) == 0 && try_point(qx, qy, attacker, defender, depth))
                return 1;
        }
    }
    return -1;
}

}  // namespace

int defend(int x, int y, int kind, int defender, int attacker, int depth, const Glist& threat) {
    reach.count(game_state.board);
    return defend_threat(x, y, kind, defender, attacker, depth, threat);
}

int attack(int x, int y, int attacker, int defender, int depth) {
    reach.count(game_state.board);
    return attack_after(x, y, attacker, defender, depth);
}

int solver_pass(int colour, int opponent, int mode, int& x_out, int& y_out) {
    const int a = colour;
    const int b = opponent;
    if (mode != 3) log_message("Solver:depth %d...\r\n", depth_limit * 2);
    set_reserved(0);
    if (!((a == 1 && b == 2) || (a == 2 && b == 1))) {
        // Every judgement of the pass would be refused or meaningless; report once.
        F5_PRINT_P("Solver:color1 color2 error\r\n");
        x_out = -1;
        y_out = -1;
        return kSolverNothing;
    }
    reach.count(game_state.board);

    // Judge every point for both sides.
    int opponent_fives = 0;
    int five_x = -1;
    int five_y = -1;
    clear_reserve_marks();
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            own_table[x][y] = judge_point(x, y, a, b);
            opponent_table[x][y] = judge_point(x, y, b, a);
            if (opponent_table[x][y].cls == 1) {
                if (opponent_fives++ == 0) {
                    five_x = x;
                    five_y = y;
                }
            }
        }
    }

    // Five at once.
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            if (own_table[x][y].cls != 1) continue;
            report_win(a, x, y, mode, 5);
            x_out = x;
            y_out = y;
            return kSolverFive;
        }
    }

    // The opponent threatens five: only a block that is a winning four will do.
    if (opponent_fives >= 2) return kSolverNothing;
    if (opponent_fives == 1) {
        const PointJudgement& own = own_table[five_x][five_y];
        if (own.cls < 4 || own.cls > 6) return kSolverNothing;
        judge = 4;
        put(five_x, five_y, a);
        const int r = defend_threat(five_x, five_y, 4, b, a, 0, own.record);
        lift(five_x, five_y);
        if (r != -1) return kSolverNothing;
        report_win(a, five_x, five_y, mode, judge);
        x_out = five_x;
        y_out = five_y;
        return kSolverWin;
    }

    // Win by fours.
    if (const Found found = win_by_fours(a, b); found.win) {
        report_win(a, found.x, found.y, mode, judge);
        x_out = found.x;
        y_out = found.y;
        return kSolverWin;
    }

    // Reservation: threes give the opponent time, so they count only if it has no win
    // by fours.
    if (opponent_wins_by_fours(a, b)) {
        oppo_attack_ok = 1;
        if (_5.debuginfo.load(std::memory_order_relaxed)) {
            log_message("Solver:oppo attack ok\r\n");
        } else {
            clear_reserve_marks();
        }
        x_out = -1;
        y_out = -1;
        return kSolverNothing;
    }

    // Win with threes.
    const Found found = win_with_threes(a, b);
    if (!found.win) {
        x_out = -1;
        y_out = -1;
        return kSolverNothing;
    }
    report_win(a, found.x, found.y, mode, judge);
    x_out = found.x;
    y_out = found.y;
    return kSolverWin;
}

int solver_first_pass(int colour, int opponent, int mode, int& x_out, int& y_out) {
    oppo_attack_ok = 0;
    reserve_nodes = 0;
    depth_limit = kFirstPassDepth;
    return solver_pass(colour, opponent, mode, x_out, y_out);
}

int Solver(int colour, int opponent, int mode, int& x_out, int& y_out) {
    int r = solver_first_pass(colour, opponent, mode, x_out, y_out);
    if (r > 0) return r;
    if (oppo_attack_ok == 0) {
        depth_limit = kSecondPassDepth;
        r = solver_pass(colour, opponent, mode, x_out, y_out);
        if (r > 0) return r;
    }
    return kSolverNothing;
}

}  // namespace quorlan
