/*
 * Builds the empty walled board with its hash keys, and later empties it for another game while
 * keeping those keys.
 */
#include "engine/engine_board.h"

#include <cassert>

#include "engine/mt64.h"

namespace quorlan {

namespace {
constexpr uint64_t kKeySeed = 3141592653589793238ULL;
}

EngineBoard::EngineBoard(uint8_t board_size)
    : size(board_size),
      centre(static_cast<uint8_t>(board_size >> 1)),
      first_index(cell_index(0, 0)),
      last_index(cell_index(board_size - 1, board_size - 1)),
      cell_count(board_size * board_size) {
    assert(board_size >= 5 && board_size <= kMaxBoardSize);
    init_cells();
    fill_keys();
    box = kEmptyBox;
    box_stack.fill(kEmptyBox);
}

void EngineBoard::init_cells() {
    for (int i = 0; i < kCellArea; ++i) {
        // Negative coordinates wrap in the unsigned byte: i = 0 gives x = 252, so one comparison
        // with size catches both edges.
        const auto x = static_cast<uint8_t>((i >> 5) - 4);
        const auto y = static_cast<uint8_t>((i & 31) - 4);
        cells[i] = (x < size && y < size) ? kEmptyCell : kWallCell;
    }
}

void EngineBoard::fill_keys() {
    Mt64& generator = shared_mt64();
    // Reseeding gives every board the same keys, but also restarts the sequence for other users of
    // the shared generator.
    generator.seed(kKeySeed);
    for (auto& keys : zobrist) {
        for (uint64_t& key : keys) key = generator.draw();
    }
}

// Old stack entries may stay, since place_stone overwrites each one before take_back reads it.
void EngineBoard::reset() {
    init_cells();
    hash = 0;
    move_count = 0;
    side_to_move = 0;
    opponent = 1;
    box = kEmptyBox;
}

}  // namespace quorlan
