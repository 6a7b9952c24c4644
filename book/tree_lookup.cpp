#include "book/tree_lookup.h"

#include <cassert>
#include <cstdint>
#include <cstdlib>

#include "book/board_symmetry.h"
#include "book/tree_resource.h"
#include "game/coord.h"
#include "game/game_state.h"
#include "game/message_log.h"

namespace quorlan {

namespace {

// The record as it stood before a trial transform; worker thread only.
struct RecordBackup {
    Board board{};
    std::array<MoveEntry, kMaxMoves> moves{};
    std::array<MoveEntry, kMaxMoves> redoMoves{};
};
RecordBackup backup;

bool same_stone(const TreeNode& node, const MoveEntry& move) {
    return node.x == move.x && node.y == move.y && node.colour == move.colour;
}

// The size of the line a white reply leads into: nodes times depth of black's answer.
int64_t subtree_weight(const TreeNode& node) {
    return int64_t{count_nodes(node.child)} * tree_depth(node.child);
}

// White takes its move from the book only early after a centre opening: the first stone
// at the centre, the second (if any) next to it, fewer than six stones in all.
bool white_may_use_book() {
    const auto& moves = game_record.moves;
    if (moves[1].x != 7 || moves[1].y != 7) return false;
    if (game_record.moveCount >= 2 && (std::abs(moves[2].x - 7) >= 2 || std::abs(moves[2].y - 7) >= 2)) {
        return false;
    }
    return game_record.moveCount < 6;
}

}  // namespace

void backup_record() {
    backup.board = game_state.board;
    backup.moves = game_record.moves;
    backup.redoMoves = game_record.redoMoves;
}

void restore_record() {
    game_state.board = backup.board;
    game_record.moves = backup.moves;
    game_record.redoMoves = backup.redoMoves;
}

const TreeNode* match_in_order(const TreeNode* node, int k) {
    for (; k <= game_record.moveCount; ++k) {
        const MoveEntry& move = game_record.moves[k];
        while (node != nullptr && !same_stone(*node, move)) node = node->next;
        if (node == nullptr) return nullptr;
        node = node->child;
    }
    return node;
}

const TreeNode* match_on_board(const TreeNode* node, int d) {
    if (d == game_record.moveCount + 1) return node;
    // Siblings in a loop, replies by recursion: the recursion is at most moveCount deep.
    for (; node != nullptr; node = node->next) {
        assert(node->x >= 0 && node->x < kBoardSize && node->y >= 0 && node->y < kBoardSize);
        if (game_state.board[node->x][node->y] != node->colour) continue;
        if (const TreeNode* found = match_on_board(node->child, d + 1)) return found;
    }
    return nullptr;
}

const TreeNode* lookup_tree(const TreeNode* root) {
    if (const TreeNode* list = match_in_order(root, 1)) return list;
    return match_on_board(root, 1);
}

int find(int& x_out, int& y_out, int quiet) {
    // Step 1: the identity first, so a position that matches as it stands is never
    // answered through a mirror.
    const TreeNode* list = nullptr;
    int type = 1;
    for (; type <= 8; ++type) {
        backup_record();
        spin_record(type);  // (board → book)
        list = lookup_tree(SureWinTree);
        restore_record();
        if (list != nullptr) break;
    }
    if (list != nullptr) {
        found_spin = type;
        unspin_point(list->x, list->y, x_out, y_out);  // (book → board)
    }
    request_repaint();
    if (list == nullptr) return 0;

    if (game_state.sideToMove == 1) {
        // Black plays the tree's single answer, already in the outputs.
        if (!quiet) log_message("find:ok 黑棋必胜 black will absolute win\r\n");
        return 1;
    }
    if (game_state.sideToMove == 2 && !white_may_use_book()) return 0;
    if (!quiet) log_message("find:ok\r\n");
    const TreeNode* best = list;
    int64_t best_weight = subtree_weight(*best);
    for (const TreeNode* c = list->next; c != nullptr; c = c->next) {
        const int64_t weight = subtree_weight(*c);
        if (weight > best_weight) {
            best = c;
            best_weight = weight;
        }
    }
    unspin_point(best->x, best->y, x_out, y_out);  // (book → board)
    return 1;
}

}  // namespace quorlan
