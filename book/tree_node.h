#pragma once
// The nodes of the sure-win tree and the small utilities over them.

#include <cstdint>
#include <memory>

namespace quorlan {

// One move of the sure-win tree. The replies to a move form a list reached through
// `child` and walked through `next`; siblings are alternative moves at the same ply.
// Invariants: `parent` is the node one ply up (null at the top level); a node's colour
// is the opposite of its parent's (black, 1, at the top level); x and y are 0..14 for
// every node read from well-formed data. Nodes are heap records owned by their tree
// and released only by free_tree.
struct TreeNode {
    TreeNode* parent = nullptr;
    TreeNode* next = nullptr;
    TreeNode* child = nullptr;
    int8_t x = 0;
    int8_t y = 0;
    uint8_t colour = 0;  // 1 black, 2 white
};

// A coordinate character of the bracket text ('1'..'?') to a board coordinate: kind 1
// for a column (x grows with the character), kind 2 for a row (y falls as it grows).
// Anything else is reported through F5_PRINT_P and gives 0.
int8_t cover(char ch, int kind);

// Nodes in the subtree of node (the node and its descendants, not its siblings).
int count_nodes(const TreeNode* node);
// Height of the subtree of node in plies: 0 for null and for a leaf.
int tree_depth(const TreeNode* node);
// Releases node, its whole child subtree and every sibling that follows it. Iterative,
// so a damaged tree with long chains cannot exhaust the stack.
void free_tree(TreeNode* node);

struct TreeFree {
    void operator()(TreeNode* node) const { free_tree(node); }
};
// A tree held outside the process-wide holder (tests, tools, the benchmark).
using TreePtr = std::unique_ptr<TreeNode, TreeFree>;

}  // namespace quorlan
