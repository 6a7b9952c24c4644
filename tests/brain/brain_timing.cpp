// brain_timing: figures for pbrain-quorlan as a manager measures it.
//
//   brain_timing <pbrain-quorlan> [timeout_turn ms ...]
//
// Start-up: from starting the process to the OK of START 15, median and worst of 7 runs.
// Moves: two brains play each other for up to 40 moves per turn limit (default 1000 and
// 3000 ms); for every move the time from sending the command to reading the answer, and
// the margin the worst move kept below the limit.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "brain_process.h"
#include "referee_board.h"

namespace quorlan::testing {
namespace {

using Clock = BrainProcess::Clock;
using Ms = std::chrono::duration<double, std::milli>;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void start_up(const std::string& path) {
    std::vector<double> times;
    for (int i = 0; i < 7; ++i) {
        const Clock::time_point t0 = Clock::now();
        BrainProcess b(path);
        b.send("START 15");
        if (b.answer() != "OK") {
            std::printf("start-up: no OK\n");
            return;
        }
        times.push_back(Ms(Clock::now() - t0).count());
        b.send("END");
        b.wait_exit(std::chrono::seconds(2));
    }
    std::printf("start-up to OK: median %.1f ms, worst %.1f ms (7 runs)\n", median(times),
                *std::max_element(times.begin(), times.end()));
}

void moves(const std::string& path, int turn_ms) {
    BrainProcess black(path);
    BrainProcess white(path);
    for (BrainProcess* b : {&black, &white}) {
        b->send("START 15");
        if (b->answer() != "OK") return;
        b->send("INFO timeout_turn " + std::to_string(turn_ms));
    }
    RefereeBoard ref;
    std::vector<double> times;
    BrainProcess* mover = &black;
    int colour = 1;
    Clock::time_point sent = Clock::now();
    black.send("BEGIN");
    for (int n = 0; n < 40 && ref.stones() < 225; ++n) {
        const auto a = mover->answer(std::chrono::milliseconds(turn_ms * 3));
        const double t = Ms(Clock::now() - sent).count();
        const auto p = a ? parse_answer(*a) : std::nullopt;
        if (!p || !ref.place(*p, colour)) {
            std::printf("turn %d ms: bad answer \"%s\" at move %d\n", turn_ms, a.value_or("").c_str(), n + 1);
            return;
        }
        times.push_back(t);
        if (ref.five_through(*p)) break;
        mover = mover == &black ? &white : &black;
        colour = 3 - colour;
        sent = Clock::now();
        mover->send("TURN " + *a);
    }
    const double worst = *std::max_element(times.begin(), times.end());
    std::printf("turn %5d ms: %zu moves, median %.0f ms, worst %.0f ms, margin kept %.0f ms\n", turn_ms,
                times.size(), median(times), worst, turn_ms - worst);
}

}  // namespace
}  // namespace quorlan::testing

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: brain_timing <pbrain-quorlan> [timeout_turn ms ...]\n");
        return 2;
    }
    quorlan::testing::start_up(argv[1]);
    std::vector<int> turns;
    for (int i = 2; i < argc; ++i) turns.push_back(std::atoi(argv[i]));
    if (turns.empty()) turns = {1000, 3000};
    for (int t : turns) quorlan::testing::moves(argv[1], t);
    return 0;
}
