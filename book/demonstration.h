#pragma once
// The sure-win demonstration: the whole tree played on the real board, node by node in
// depth-first order, each move taken back after its subtree, so the user sees black
// answer every white reply the tree covers. Runs on the worker after reset_game; a
// stop request ends it at the next check and leaves the line being shown on the board.

#include <atomic>

#include "book/tree_node.h"

namespace quorlan {

// Pause after each shown move, milliseconds (0..100; 80 at start-up). Set by the
// demonstration dialog on the window thread, read by the worker.
extern std::atomic<int> demo_delay;

// Walks SureWinTree with progress lines in the message pane and on the info line.
void demo_run();
// Shows node's move, then the subtree under it, then takes the move back. Only within
// demo_run, which sets up the progress counters.
void demo_walk(const TreeNode* node);

}  // namespace quorlan
