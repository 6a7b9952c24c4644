/*
 * Turns the stones on the game board into 64-bit XOR keys, as they stand or as the least over
 * eight images. The random numbers and cell images are filled at static initialisation, so static
 * initialisers elsewhere must not ask for a key. The board is only read.
 */
#include "tools/bookgen/position_key.h"

#include <array>
#include <random>

#include "book/board_symmetry.h"
#include "game/game_state.h"

namespace quorlan {
namespace {

// Fixed seed: keys are written to checkpoints, so they must be the same in every run.
struct ZobristTable {
    std::array<std::array<uint64_t, 225>, 2> keys{};
    ZobristTable() {
        std::mt19937_64 random(0xB00C6E11ull);
        // Colour 1's 225 cells draw first, then colour 2's; another order would change the keys
        // and orphan saved entries.
        for (auto& colour : keys)
            for (auto& k : colour) k = random();
    }
};
const ZobristTable zobrist;

// The image of every cell under each type, computed once (board → image).
struct SpinTable {
    std::array<std::array<uint8_t, 225>, 8> image{};
    SpinTable() {
        for (int t = 1; t <= 8; ++t)
            for (int x = 0; x < 15; ++x)
                for (int y = 0; y < 15; ++y) {
                    int u = 0;
                    int v = 0;
                    spin_point(x, y, u, v, t);
                    image[t - 1][cell_index(x, y)] = static_cast<uint8_t>(cell_index(u, v));
                }
    }
};
const SpinTable spins;

}  // namespace

uint64_t stone_key(int colour, int x, int y) {
    // Colour 0 would index before the array, so callers skip empty cells.
    return zobrist.keys[colour - 1][cell_index(x, y)];
}

uint64_t exact_key() {
    uint64_t k = 0;
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y)
            if (const int c = game_state.board[x][y]) k ^= stone_key(c, x, y);
    return k;
}

CanonicalKey canonical_key() {
    std::array<uint64_t, 8> k{};
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y) {
            const int c = game_state.board[x][y];
            if (c == 0) continue;
            const int i = cell_index(x, y);
            for (int t = 0; t < 8; ++t) k[t] ^= zobrist.keys[c - 1][spins.image[t][i]];
        }
    // The strict comparison below keeps the lowest type on ties: on an empty board all eight keys
    // are 0 and type stays 1.
    CanonicalKey best{k[0], 1};
    for (int t = 1; t < 8; ++t)
        if (k[t] < best.key) best = {k[t], t + 1};
    return best;
}

}  // namespace quorlan
