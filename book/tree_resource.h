#pragma once
// The sure-win tree as the program carries it: a raw LZMA1 stream embedded in the
// executable, decoded to a byte stream of moves and bracket bytes, expanded to the
// bracket text and parsed into TreeNodes. The loaded tree has one owner, this holder:
// load_tree fills it once at start-up, unload_tree releases it at shutdown, and in
// between it is only read (by the lookup and the demonstration, on the worker).
//
// Byte stream: 0x0E opens the replies of the move before it, 0x0F closes the list, any
// other byte is a move with the column number 1..15 in the high nibble and the row number
// 1..15 (row "1" = 1) in the low nibble. Bracket text: '[' and ']' for the two brackets,
// "(" and two coordinate characters '0' + column, '0' + row for a move.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "book/tree_node.h"

namespace quorlan {

// The root of the loaded tree, null when none is loaded. Written only by load_tree,
// load_tree_from and unload_tree.
extern TreeNode* SureWinTree;

// Read position of make in the bracket text; the caller sets it to 1 (the text's first
// character is not examined) before the top-level call.
extern std::size_t tree_parse_pos;

// The property bytes of the stream: lc 3, lp 0, pb 2, a 16 MiB dictionary.
inline constexpr uint8_t kTreeStreamProperties[5] = {0x5D, 0x00, 0x00, 0x00, 0x01};

// Decodes a raw LZMA1 stream that must give exactly decoded_size bytes (an end marker
// after them is allowed, not required). No value for a truncated or corrupt stream or
// a size that does not match: nothing undecoded is ever handed on.
std::optional<std::vector<uint8_t>> decode_tree_stream(std::span<const uint8_t> stream,
                                                       std::size_t decoded_size);
// Expands decoded bytes into the bracket text, stopping at the first zero byte.
std::string expand_tree_bytes(std::span<const uint8_t> bytes);
// Decode and expand; no value when decoding fails.
std::optional<std::string> tree_text_from_stream(std::span<const uint8_t> stream, std::size_t decoded_size);
// The bracket text of the embedded resource; no value when it cannot be had.
std::optional<std::string> load_tree_text();

// Parses the list that starts at tree_parse_pos into *out, as the replies of parent
// (null at the top level), advancing tree_parse_pos. Reports through the message log
// and never reads past the text; nesting depth is limited only by memory.
void make(TreeNode** out, TreeNode* parent, std::string_view text);
// Parses a whole bracket text (tree_parse_pos = 1, then make); null when it yields no
// node. The caller owns the result.
TreeNode* parse_tree_text(std::string_view text);

// Fills SureWinTree from the embedded resource; on failure leaves it null and shows
// "failed".
void load_tree();
// The same from any stream and its decoded size (tests and the benchmark).
void load_tree_from(std::span<const uint8_t> stream, std::size_t decoded_size);
// Releases the loaded tree; SureWinTree is null afterwards.
void unload_tree();

// A tree deeper than this many plies below its root cannot be a game on 225 points;
// the loader refuses it, which also bounds the recursion of the demonstration.
inline constexpr int kMaxTreeDepth = 224;

}  // namespace quorlan
