#pragma once
// Writing a sure-win tree in the form the program embeds: the byte stream of moves and
// brackets, compressed as raw LZMA1 with the stream's fixed properties and no end
// marker. Used by the packing tool, by the tests to make fixture trees and by the book
// builder.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "book/tree_node.h"

namespace quorlan {

// The move byte of a point: column number x + 1 in the high nibble, row number 15 − y
// in the low nibble. The point must be on the board.
uint8_t tree_move_byte(int x, int y);

// The byte stream of the tree whose top-level list begins at root: 0x0E, each node's
// move byte followed by 0x0E, its replies and 0x0F when it has any, then 0x0F.
std::vector<uint8_t> tree_bytes(const TreeNode* root);

// Raw LZMA1 (lc 3, lp 0, pb 2, 16 MiB dictionary) without an end marker; the decoder
// needs the byte count beside it. No value when liblzma fails.
std::optional<std::vector<uint8_t>> compress_tree_bytes(std::span<const uint8_t> bytes);

}  // namespace quorlan
