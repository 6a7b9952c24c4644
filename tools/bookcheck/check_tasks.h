#pragma once
// The check split into tasks that worker processes take one by one: every white reply
// at the first white turn after the start position, and every pair of replies at the
// first two (so a full check of the book from the empty board has some 50,000 tasks).
// The sample check looks only at black's answers at those two turns and adds seeded
// random lines to the end of the game.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/bookcheck/book_walk.h"

namespace quorlan {

struct CheckPlan {
    std::string start;  // the start record in move notation ("" for the empty board)
    bool sample = false;
    bool frontier = false;  // the walk stops where the book does (BookWalk::set_frontier)
    int random_lines = 0;
    uint64_t seed = 1;
};

// Task ids: 0..224 a first white reply (point x * 15 + y) with black's answer; then
// 225 + first * 225 + second for a pair of replies and everything below the second (in
// the sample, black's answer to it only); then, in the sample, the random lines.
constexpr int64_t kFirstReplies = 225;
constexpr int64_t kRandomTasks = kFirstReplies + 225 * 225;
std::vector<int64_t> all_tasks(const CheckPlan& plan);
// The first white reply (point x * 15 + y) of a task that is not a random line.
int first_reply_of(int64_t task);

// Sets the game record to the start position with white to move (black's answers from
// black_policy where the start leaves black to move). False, with the reason, when the
// start position cannot be set up or black already fails there.
bool set_up_start(const CheckPlan& plan, std::string& why);

// Runs one task from the start position (white to move) and restores it.
WalkTotals run_task(const CheckPlan& plan, int64_t task, BookWalk& walk);

}  // namespace quorlan
