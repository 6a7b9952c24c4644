#pragma once
// The engine's own board: a 32 × 32 array of cell codes in which the playing area is
// surrounded by walls at least four cells deep, with the move stack, the side to move,
// the search box and the Zobrist hash.

#include <array>
#include <cassert>
#include <cstdint>

namespace quorlan {

// Engine cell index of a point: (x + 4) × 32 + (y + 4). The high part carries the
// column, the low five bits the row. Step +1 is one row down, +32 one column right,
// +33 down-right, +31 up-right.
constexpr int kCellArea = 1024;
constexpr uint16_t cell_index(int x, int y) {
    return static_cast<uint16_t>((x + 4) * 32 + (y + 4));
}
constexpr int cell_x(uint16_t index) {
    return (index >> 5) - 4;
}
constexpr int cell_y(uint16_t index) {
    return (index & 31) - 4;
}

// The four line directions 0..3 as index steps.
constexpr std::array<int, 4> kDirectionSteps = {1, 31, 32, 33};

// Cell codes. Engine colour 0 is the colour of the first stone after a reset (black when
// the moves come in record order), colour 1 the other.
constexpr uint32_t kColour0Cell = 0;
constexpr uint32_t kColour1Cell = 1;
constexpr uint32_t kWallCell = 2;
constexpr uint32_t kEmptyCell = 3;

// With four wall rows on each side of a 32-cell square, no playing area can be wider.
constexpr int kMaxBoardSize = 24;
constexpr int kMaxCells = kMaxBoardSize * kMaxBoardSize;

// The search area: columns min_x..max_x and rows min_y..max_y, both inclusive. It holds
// every stone with a margin of three cells, clipped to the board, and is at least five
// cells wide each way. Before the first stone it is empty (255, 255, 0, 0): its minimum
// lies above its maximum, so a scan over it visits nothing.
struct SearchBox {
    uint8_t min_x = 255;
    uint8_t min_y = 255;
    uint8_t max_x = 0;
    uint8_t max_y = 0;
    friend bool operator==(const SearchBox&, const SearchBox&) = default;
};
constexpr SearchBox kEmptyBox{255, 255, 0, 0};

// The board of one engine instance.
// Invariants:
// - a cell is a wall exactly when its x or y, read as an unsigned byte, is not below
//   size; walls never change; every other cell holds 0, 1 or 3;
// - move_stack[0..move_count) lists exactly the occupied cells, and the cell of move n
//   holds colour n & 1;
// - hash is the XOR of zobrist[colour][index] over the occupied cells (0 when empty);
//   the side to move is not part of it;
// - opponent == side_to_move ^ 1; box_stack[n] is the box as it was before move n.
// Stones change only through place_stone and take_back, in last-in-first-out order.
class EngineBoard {
  public:
    // Sets the fields, the cells and the keys; the board starts empty. Only size 15 is
    // ever built; the size must not exceed kMaxBoardSize.
    explicit EngineBoard(uint8_t board_size = 15);

    void init_cells();
    // Seeds the shared generator with 3141592653589793238 and draws the 1024 keys of
    // colour 0, then the 1024 of colour 1, in index order.
    void fill_keys();
    // Empties the board; the keys stay.
    void reset();

    // A stone of side_to_move on an empty playing cell.
    void place_stone(uint16_t index) {
        assert(cells[index] == kEmptyCell && move_count < cell_count);
        cells[index] = static_cast<uint32_t>(side_to_move);
        hash ^= zobrist[side_to_move][index];
        move_stack[move_count] = index;
        box_stack[move_count] = box;
        update_box(index, size);
        side_to_move ^= 1;
        opponent ^= 1;
        move_count += 1;
    }
    // Removes the last stone; only with move_count > 0.
    void take_back() {
        assert(move_count > 0);
        move_count -= 1;
        clear_cell(move_stack[move_count]);
        box = box_stack[move_count];
        side_to_move ^= 1;
        opponent ^= 1;
    }
    void clear_cell(uint16_t index) {
        hash ^= zobrist[cells[index]][index];
        cells[index] = kEmptyCell;
    }
    // Widens the box for a stone at index (signed arithmetic: the empty box's 255 loses
    // every minimum and its 0 every maximum).
    void update_box(uint16_t index, uint8_t board_size) {
        const int x = cell_x(index);
        const int y = cell_y(index);
        const int n = board_size;
        box.min_x = static_cast<uint8_t>(min3(box.min_x, max2(x - 3, 0), n - 5));
        box.min_y = static_cast<uint8_t>(min3(box.min_y, max2(y - 3, 0), n - 5));
        box.max_x = static_cast<uint8_t>(max3(box.max_x, min2(x + 3, n - 1), 4));
        box.max_y = static_cast<uint8_t>(max3(box.max_y, min2(y + 3, n - 1), 4));
    }

    std::array<uint32_t, kCellArea> cells;
    uint8_t size;
    uint8_t centre;        // size >> 1
    uint16_t first_index;  // index of (0, 0)
    uint16_t last_index;   // index of (size - 1, size - 1)
    int32_t cell_count;    // size × size
    int32_t move_count = 0;
    std::array<uint16_t, kMaxCells> move_stack{};  // the first cell_count entries are used
    int32_t side_to_move = 0;
    int32_t opponent = 1;
    uint64_t zobrist[2][kCellArea];
    uint64_t hash = 0;
    SearchBox box;
    std::array<SearchBox, kMaxCells> box_stack{};

  private:
    static int min2(int a, int b) { return a < b ? a : b; }
    static int max2(int a, int b) { return a > b ? a : b; }
    static int min3(int a, int b, int c) { return min2(min2(a, b), c); }
    static int max3(int a, int b, int c) { return max2(max2(a, b), c); }
};

}  // namespace quorlan
