#pragma once
// Finding the current game in the sure-win tree. The game may match under any of the
// eight symmetries and in any move order: first the exact order is followed through the
// tree, then any tree path whose stones all stand on the board is searched for. With
// black to move the book's black answer is played; with white to move the book is used
// only for white's first moves after a centre opening, choosing the reply the tree
// answers with the largest subtree.
//
// Runs on the worker. It spins and restores the record while it looks, which is safe
// because the window refuses record changes while the worker is busy and paints only
// displayBoard.

#include "book/tree_node.h"

namespace quorlan {

// The move driver's entry. Returns 1 and the book's move in (x_out, y_out), real board
// coordinates, or 0 (the outputs then hold no move: untouched, or the first candidate
// of a list that was found and declined). quiet 1 suppresses the "find:ok" lines.
// Leaves the game record as it found it; sets found_spin on a match and asks for a
// repaint either way.
int find(int& x_out, int& y_out, int quiet);

// The candidate list (the tree's moves for ply moveCount + 1) for the record as it
// stands, or null: match_in_order from ply 1, else match_on_board from ply 1.
const TreeNode* lookup_tree(const TreeNode* root);
// Follows moves[k..moveCount] from the sibling list that begins at node.
const TreeNode* match_in_order(const TreeNode* node, int k);
// Depth-first in tree order from the sibling list at node, ply d: the first path down
// to ply moveCount whose stones all stand on board gives its candidate list.
const TreeNode* match_on_board(const TreeNode* node, int d);

// Set aside and put back board, moves and redoMoves around a trial transform.
void backup_record();
void restore_record();

}  // namespace quorlan
