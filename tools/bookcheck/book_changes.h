#pragma once
// Which part of a finished frontier check still holds for a changed book. The frontier
// walk asks find only with black to move on a board one white reply away from a board it
// reached: the centre alone, or a position of the book together with its answer (lines
// stop at black's first move from outside the book). find's answer on a board depends
// only on the book's answers for the board's stones under the eight transforms. So a
// task is walked the same with both books unless some stone set whose answer differs
// between them is one white stone away from a board the old book's walk reaches; and
// then only tasks whose first white reply lies in the class of one of that set's white
// stones can reach it (the first reply stays on the board).

#include <array>

#include "book/tree_node.h"

namespace quorlan {

// By cell (x * 15 + y): whether the frontier check's tasks that begin with this first
// white reply may be walked differently with the new book than with the old one.
// Symmetric cells get the same answer.
std::array<bool, 225> first_replies_walked_anew(const TreeNode* old_root, const TreeNode* new_root);

}  // namespace quorlan
