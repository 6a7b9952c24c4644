#include "book/demonstration.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>

#include "book/tree_resource.h"
#include "game/game_state.h"
#include "game/message_log.h"

namespace quorlan {

std::atomic<int> demo_delay{80};

namespace {

// One run's progress; worker thread only.
struct DemoProgress {
    int64_t counter = 0;  // nodes shown so far
    int64_t total = 0;    // count_nodes of the tree, fixed for the run
    int64_t last_percent = -1;
    int64_t last_hundredth = -1;
};
DemoProgress progress;

void sleep_ms(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool stop_requested() {
    return game_state.stopRequest.load() != 0;
}

void log_progress_line() {
    log_message("演示节点数 %d  进度 %d%% \r\n", static_cast<int>(progress.counter),
                static_cast<int>(progress.last_percent));
}

}  // namespace

void demo_run() {
    const int total = count_nodes(SureWinTree);
    const int shown_depth = tree_depth(SureWinTree) + 8;
    progress = DemoProgress{0, total, -1, -1};
    log_message("树总节点数:%d  树深度:%d  stime %d ms\r\n", total, shown_depth, demo_delay.load());
    demo_walk(SureWinTree);
    log_message("演示结束,总计演示节点 %d 总节点数:%d  树深度:%d \r\n", static_cast<int>(progress.counter),
                total, shown_depth);
}

void demo_walk(const TreeNode* node) {
    // Outside a run there is no total to count progress against.
    if (stop_requested() || node == nullptr || progress.total == 0) return;
    // Progress: one pane line per whole percent, one info-line update per hundredth.
    const int64_t percent = progress.counter * 100 / progress.total;
    if (percent != progress.last_percent) {
        progress.last_percent = percent;
        log_progress_line();
    }
    const int64_t hundredth = progress.counter * 10000 / progress.total;
    if (hundredth != progress.last_hundredth) {
        progress.last_hundredth = hundredth;
        char info[128];
        std::snprintf(info, sizeof info, "[info]:computer is thinking completed %3.2f%%  node %d",
                      static_cast<double>(progress.counter) * 100.0 / static_cast<double>(progress.total),
                      static_cast<int>(progress.counter));
        set_info_line(info);
    }
    ++progress.counter;
    if (progress.counter == progress.total) {
        progress.last_percent = progress.counter * 100 / progress.total;
        log_progress_line();
    }

    // The tree's colours alternate like the game's, so the side to move is the node's.
    play_move(game_state.sideToMove, node->x, node->y, "null");
    play_stone_sound(2);
    sleep_ms(demo_delay.load());
    for (const TreeNode* c = node->child; c != nullptr; c = c->next) {
        if (stop_requested()) return;
        demo_walk(c);
    }
    if (!stop_requested() && game_record.moveCount > 0) {
        go_back();
        sleep_ms(demo_delay.load() / 2);
    }
}

}  // namespace quorlan
