#include "engine/pattern_board.h"

#include <bit>
#include <cassert>
#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/pattern_tables.h"

namespace quorlan {

namespace {

// Seen from the window cell at i − k·s, a stone at i sits at position +k; seen from
// i + k·s, at position −k.
constexpr uint8_t bit_seen_from_behind(int k) {
    return static_cast<uint8_t>(0x10 >> k);
}
constexpr uint8_t bit_seen_from_ahead(int k) {
    return static_cast<uint8_t>(0x08 << k);
}

// Calls f(std::integral_constant<int, k>) for k = 0..n − 1. With the direction or the
// offset a constant, the steps, shifts and displacements in the body are constants too,
// and the loop compiles to straight-line code.
template <std::size_t n, typename F>
inline void unrolled(F&& f) {
    [&]<int... k>(std::integer_sequence<int, k...>) {
        (f(std::integral_constant<int, k>{}), ...);
    }
    (std::make_integer_sequence<int, static_cast<int>(n)>{});
}

// The records are read and written here a word at a time, masks[d] as 16 bits and
// line_codes[c] as 32, and each word is changed in a register and stored once: a narrow
// store followed by a wide load of the same bytes would stall the load until the store
// retires.
static_assert(std::endian::native == std::endian::little, "mask and code words are read little-endian");

// Sets colour c's line code on direction d and, when it changed, re-derives the colour's
// class values.
template <bool kFull>
inline void set_code(PatternBoard& pb, PointRecord& r, int c, int d, uint32_t code) {
    uint32_t codes;
    std::memcpy(&codes, r.line_codes[c], sizeof codes);
    const int shift = 8 * d;
    if (((codes >> shift) & 0xFF) == code) return;
    codes = (codes & ~(0xFFu << shift)) | (code << shift);
    std::memcpy(r.line_codes[c], &codes, sizeof codes);

    const ClassValues& v = class_values[point_class_of_word(codes)];
    r.line_score[c] = v.line_score;
    if constexpr (kFull) {
        pb.combo_total[c] += v.combo_score - r.combo_score[c];
        r.combo_score[c] = v.combo_score;
    }
    // Most refreshes keep the type; skipping the counters then saves two dependent
    // read-modify-writes of the same slot.
    if (v.type != r.point_type[c]) {
        --pb.type_count[c][r.point_type[c]];
        ++pb.type_count[c][v.type];
        r.point_type[c] = v.type;
    }
}

// Adds a stone's bits (colour c's bit shifted by 8 × c) to the masks of direction d and
// re-derives what changed. A colour whose code on d did not move keeps its class and
// everything derived from it.
template <bool kFull>
inline void add_to_masks(PatternBoard& pb, PointRecord& r, int d, uint16_t bits) {
    uint16_t masks;
    std::memcpy(&masks, r.masks[d], sizeof masks);
    masks = static_cast<uint16_t>(masks | bits);
    std::memcpy(r.masks[d], &masks, sizeof masks);
    const uint8_t codes = line_code_pair_table[masks];
    set_code<kFull>(pb, r, 0, d, codes & 15u);
    set_code<kFull>(pb, r, 1, d, codes >> 4);
}

}  // namespace

template <bool kFull>
void PatternBoard::make_in(uint16_t i) {
    EngineBoard& board = *engine_board;
    assert(i >= board.first_index && i <= board.last_index && board.cells[i] == kEmptyCell);
    const int c = board.side_to_move;
    const int n = board.move_count;
    saved_begin_[n] = saved_top_;
    SavedCounters& counters = saved_counters_[n];
    std::memcpy(counters.combo_total, combo_total, sizeof combo_total);
    std::memcpy(counters.type_count, type_count, sizeof type_count);

    board.place_stone(i);
    ++ply_count;
    const uint32_t* cells = board.cells.data();
    SavedRecord* saved = &saved_records_[saved_top_];
    const int shift = 8 * c;
    auto touch = [&](int p, int d, uint8_t bit) {
        PointRecord& r = point_records[p];
        saved->index = static_cast<uint16_t>(p);
        std::memcpy(saved->fields, &r, kSavedBytes);
        ++saved;
        add_to_masks<kFull>(*this, r, d, static_cast<uint16_t>(bit << shift));
    };
    unrolled<4>([&](auto d) {
        constexpr int s = kDirectionSteps[d];
        for (int k = 4; k >= 1; --k) {
            if (cells[i - k * s] == kEmptyCell) touch(i - k * s, d, bit_seen_from_behind(k));
        }
        for (int k = 1; k <= 4; ++k) {
            if (cells[i + k * s] == kEmptyCell) touch(i + k * s, d, bit_seen_from_ahead(k));
        }
    });
    saved_top_ = static_cast<uint32_t>(saved - saved_records_.data());

    // The cell leaves the empty cells; its record stays frozen until it is emptied.
    PointRecord& own = point_records[i];
    for (int k = 0; k < 2; ++k) {
        if constexpr (kFull) combo_total[k] -= own.combo_score[k];
        --type_count[k][own.point_type[k]];
    }
    unrolled<near_offsets.size()>([&](auto k) { ++point_records[i + near_offsets[k]].near_count; });
}

PatternBoard::PatternBoard(EngineBoard* board)
    : engine_board(board),
      saved_records_(static_cast<std::size_t>(board->cell_count) * 32),
      saved_begin_(static_cast<std::size_t>(board->cell_count)),
      saved_counters_(static_cast<std::size_t>(board->cell_count)) {
    build_line_tables();
    // The records' scores come from the score tables, so they must exist before the
    // first reset below.
    build_score_tables();
    reset();
}

void PatternBoard::reset() {
    EngineBoard& board = *engine_board;
    board.reset();
    ply_count = 0;
    saved_top_ = 0;
    combo_total[0] = combo_total[1] = 0;
    std::memset(point_records, 0, sizeof point_records);
    std::memset(type_count, 0, sizeof type_count);

    const uint32_t* cells = board.cells.data();
    for (int i = board.first_index; i <= board.last_index; ++i) {
        if (cells[i] == kWallCell) continue;
        PointRecord& r = point_records[i];
        for (int d = 0; d < 4; ++d) {
            const int s = kDirectionSteps[d];
            uint8_t walls = 0;
            for (int k = 1; k <= 4; ++k) {
                if (cells[i - k * s] == kWallCell) walls |= bit_seen_from_ahead(k);
                if (cells[i + k * s] == kWallCell) walls |= bit_seen_from_behind(k);
            }
            r.masks[d][0] = r.masks[d][1] = walls;
            r.line_codes[0][d] = r.line_codes[1][d] = static_cast<uint8_t>(line_code(walls, walls));
        }
        for (int c = 0; c < 2; ++c) {
            const uint8_t* codes = r.line_codes[c];
            const int cls = point_class(codes[0], codes[1], codes[2], codes[3]);
            r.combo_score[c] = class_combo_score[cls];
            combo_total[c] += r.combo_score[c];
            r.point_type[c] = static_cast<uint8_t>(class_type_table[cls]);
            ++type_count[c][r.point_type[c]];
            r.line_score[c] = class_line_score[cls];
        }
    }
}

void PatternBoard::make_move(uint16_t index, MoveMode mode) {
    if (mode == MoveMode::full) {
        make_in<true>(index);
    } else {
        make_in<false>(index);
    }
}

// Both modes are undone alike: everything the move changed is put back as saved.
void PatternBoard::unmake_move(MoveMode) {
    EngineBoard& board = *engine_board;
    assert(board.move_count > 0);
    if (board.move_count <= 0) return;
    const uint16_t i = board.move_stack[board.move_count - 1];
    board.take_back();
    --ply_count;
    const int n = board.move_count;

    const uint32_t begin = saved_begin_[n];
    for (uint32_t k = begin; k < saved_top_; ++k) {
        const SavedRecord& saved = saved_records_[k];
        std::memcpy(&point_records[saved.index], saved.fields, kSavedBytes);
    }
    saved_top_ = begin;
    const SavedCounters& counters = saved_counters_[n];
    std::memcpy(combo_total, counters.combo_total, sizeof combo_total);
    std::memcpy(type_count, counters.type_count, sizeof type_count);
    unrolled<near_offsets.size()>([&](auto k) { --point_records[i + near_offsets[k]].near_count; });
}

}  // namespace quorlan
