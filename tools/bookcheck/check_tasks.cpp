/*
 * Turns a task number into moves on the process-wide game record, has black's answers judged, and
 * takes the moves back. set_up_start has to run first: run_task expects the start position with
 * white to move and undoes only the stones it placed itself, so the next task finds the same
 * position. A task whose reply falls on an occupied cell is no error: it returns zero totals.
 */
#include "tools/bookcheck/check_tasks.h"

#include <random>

#include "game/game_state.h"
#include "solver/move_judgement.h"

namespace quorlan {
namespace {

bool empty_point(int p) {
    return game_state.board[p / 15][p % 15] == 0;
}

// White plays p, then black answers as the computer would. Counts black's choice and
// reports a failing line. Returns the stones played (1 or 2); ended is set when the line
// ended there (a five either way, or black's failure). Failures are reported, and the
// position counted in the walk's progress, only when report is set.
int white_then_black(int p, BookWalk& walk, WalkTotals& t, bool& ended, bool report = true,
                     BlackSource* source = nullptr) {
    // Both early returns leave this true; only the last step can clear it, when black has answered
    // without making five.
    ended = true;
    const bool white_five = go(p / 15, p % 15, 2, 1) == 1;
    play_move(2, p / 15, p % 15, "null");
    if (white_five) {
        if (report) walk.report_failure(record_text() + " : white makes five");
        t.failures += 1;
        return 1;
    }
    t.positions += 1;
    if (report) walk.count_progress(1);
    const BlackMove m = walk.policy();
    // The range tests come before the board lookup, which would otherwise be indexed with -1.
    if (m.source == BlackSource::kNone || m.x < 0 || m.x > 14 || m.y < 0 || m.y > 14 ||
        game_state.board[m.x][m.y] != 0) {
        if (report) walk.report_failure(record_text() + " : black has no move");
        t.failures += 1;
        return 1;
    }
    if (source) *source = m.source;
    const bool black_five = go(m.x, m.y, 1, 2) == 1;
    play_move(1, m.x, m.y, "null");
    if (black_five && game_record.moveCount > t.longest) t.longest = game_record.moveCount;
    ended = black_five;
    return 2;
}

}  // namespace

std::vector<int64_t> all_tasks(const CheckPlan& plan) {
    std::vector<int64_t> tasks;
    // The list depends on the plan alone, not on the board, so occupied cells have ids too: 225 +
    // 225 * 225 = 50850 tasks, with random lines numbered from 50850.
    for (int64_t t = 0; t < kRandomTasks; ++t) tasks.push_back(t);
    if (plan.sample)
        for (int i = 0; i < plan.random_lines; ++i) tasks.push_back(kRandomTasks + i);
    return tasks;
}

int first_reply_of(int64_t task) {
    // Task 25538 is 225 + 112 * 225 + 113, so the division gives 112, the point H8. An id below
    // 225 is the cell itself.
    return static_cast<int>(task >= kFirstReplies ? (task - kFirstReplies) / 225 : task);
}

bool set_up_start(const CheckPlan& plan, std::string& why) {
    game_state.whoFirst = 'C';
    reset_game();
    for (std::size_t i = 0; i + 1 < plan.start.size() + 1; ++i) {
        const char c = plan.start[i];
        if (c == ' ') continue;
        if (i + 1 >= plan.start.size()) {
            why = "the start record ends inside a point";
            return false;
        }
        const int x = (c >= 'A' && c <= 'O') ? c - 'A' : (c >= 'a' && c <= 'o') ? c - 'a' : -1;
        const char r = plan.start[i + 1];
        // Rows run against the digits, and a to f carry on after 9: '8' gives y 7, '9' gives 6,
        // 'a' gives 5 and 'f' gives 0.
        const int y = (r >= '1' && r <= '9') ? 15 - (r - '0') : (r >= 'a' && r <= 'f') ? 5 - (r - 'a') : -1;
        if (x < 0 || y < 0 || game_state.board[x][y] != 0) {
            why = "the start record has a bad or repeated point";
            return false;
        }
        play_move(game_state.sideToMove, x, y, "null");
        ++i;
    }
    if (game_state.sideToMove == 1) {
        const BlackMove m = black_policy();
        if (m.source == BlackSource::kNone) {
            why = "black has no move at the start";
            return false;
        }
        // After a five there would be no white turn left to walk, so such a start is refused.
        if (go(m.x, m.y, 1, 2) == 1) {
            why = "black wins at once at the start";
            return false;
        }
        play_move(1, m.x, m.y, "null");
    }
    return true;
}

WalkTotals run_task(const CheckPlan& plan, int64_t task, BookWalk& walk) {
    WalkTotals t;
    if (task >= kRandomTasks) {
        // Each line gets its own generator, so its draws do not depend on which tasks this worker
        // ran before. With seed 1, task 50852 is seeded with 1000003 + 2.
        std::mt19937_64 random(plan.seed * 1000003u + static_cast<uint64_t>(task - kRandomTasks));
        return walk.random_line([&](const std::vector<int>& empty) {
            return empty[std::uniform_int_distribution<std::size_t>(0, empty.size() - 1)(random)];
        });
    }
    const bool pair = task >= kFirstReplies;
    const int first = first_reply_of(task);
    const int second = static_cast<int>(pair ? (task - kFirstReplies) % 225 : -1);
    if (!empty_point(first)) return t;
    bool ended = false;
    // Stays kNone when white makes five or black has no move; the line has ended by then anyway.
    BlackSource source = BlackSource::kNone;
    // The first reply's own line belongs to its own task.
    int played = white_then_black(first, walk, t, ended, !pair, &source);
    // The frontier check goes no further than a first answer from outside the book.
    if (plan.frontier && source != BlackSource::kBook) ended = true;
    if (pair) {
        // The first reply's totals are counted by its own task; kept here, they would be added
        // again for every second reply.
        t = {};
        // The first reply and black's answer are on the board by now, so a second reply on either
        // cell is skipped.
        if (!ended && empty_point(second)) {
            if (plan.sample) {
                played += white_then_black(second, walk, t, ended);
            } else {
                const bool five = go(second / 15, second % 15, 2, 1) == 1;
                play_move(2, second / 15, second % 15, "null");
                ++played;
                if (five) {
                    walk.report_failure(record_text() + " : white makes five");
                    t.failures += 1;
                } else {
                    // black_to_move takes back its own moves, so played stays at the three stones
                    // placed here.
                    t.add(walk.black_to_move());
                }
            }
        }
    }
    while (played-- > 0) go_back();
    return t;
}

}  // namespace quorlan
