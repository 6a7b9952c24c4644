#pragma once
// Written by quorlan-bookpack with sure_win_tree.lzma: the stream's length and the
// number of bytes it decodes to. Regenerate the two files together:
//   quorlan-bookpack sure_win_tree.txt sure_win_tree.lzma sure_win_tree_size.h

#include <cstddef>

namespace quorlan {

inline constexpr std::size_t kSureWinTreeStreamSize = 15284;
inline constexpr std::size_t kSureWinTreeDecodedSize = 67479;

}  // namespace quorlan
