/*
 * Checks the random generator and the board built on it: the cell layout with its walls, the
 * search box, the hash and the undo. The board draws its hash keys from the generator after
 * seeding it afresh, so the same stones hash alike on every board. Placing a stone updates cells,
 * hash, box and side to move together, and taking back must undo them together, latest stone
 * first.
 */
#include "engine/engine_board.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/mt64.h"

namespace quorlan {
namespace {

TEST(Mt64Test, DrawsTheReferenceSequence) {
    Mt64 generator;
    generator.seed(5489);
    EXPECT_EQ(generator.draw(), 14514284786278117030ULL);

    generator.seed(3141592653589793238ULL);
    EXPECT_EQ(generator.draw(), 0xA738919AA46CC84DULL);
    // One draw above and 1023 here make 1024, so the next check reads draw 1025. The same value is
    // the second colour's first key in the board test below.
    for (int i = 1; i < 1024; ++i) generator.draw();
    EXPECT_EQ(generator.draw(), 0xDB139F7C0C45B7ECULL);
}

TEST(EngineBoardTest, KeysAreTheFirstDrawsOfTheFixedSeed) {
    const EngineBoard board;
    EXPECT_EQ(board.zobrist[0][0], 0xA738919AA46CC84DULL);
    EXPECT_EQ(board.zobrist[1][0], 0xDB139F7C0C45B7ECULL);
    // A second board, made after other draws, has the same keys.
    shared_mt64().draw();
    // The constructor has to seed again; if it went on from the shared generator's current state,
    // hashes from two boards couldn't be compared.
    const EngineBoard again;
    EXPECT_EQ(again.zobrist[0][777], board.zobrist[0][777]);
    EXPECT_EQ(again.zobrist[1][363], board.zobrist[1][363]);
}

TEST(EngineBoardTest, IndicesAndWalls) {
    const EngineBoard board;
    EXPECT_EQ(board.first_index, 132);
    EXPECT_EQ(board.last_index, 594);
    EXPECT_EQ(board.centre, 7);
    EXPECT_EQ(board.cell_count, 225);
    // The index is (x + 4) * 32 + (y + 4): (0, 0) gives 4 * 32 + 4 = 132 and (7, 7) gives 11 * 32
    // + 11 = 363.
    EXPECT_EQ(cell_index(0, 0), 132);
    EXPECT_EQ(cell_index(14, 14), 594);
    EXPECT_EQ(cell_index(7, 7), 363);
    EXPECT_EQ(cell_x(363), 7);
    EXPECT_EQ(cell_y(364), 8);
    EXPECT_EQ(board.cells[131], kWallCell);
    EXPECT_EQ(board.cells[595], kWallCell);
    int playing = 0;
    for (int i = 0; i < kCellArea; ++i) {
        const int high = i >> 5;
        const int low = i & 31;
        // The playing rows and columns sit at 4..18 of 32, so at least four wall cells lie on
        // every side and a short scan needs no bounds test.
        const bool inside = high >= 4 && high <= 18 && low >= 4 && low <= 18;
        ASSERT_EQ(board.cells[i], inside ? kEmptyCell : kWallCell) << i;
        playing += inside;
    }
    EXPECT_EQ(playing, 225);
}

TEST(EngineBoardTest, BoxOfSingleStonesAndPairs) {
    struct Case {
        std::vector<std::pair<int, int>> stones;
        // The order is min_x, min_y, max_x, max_y. A stone at 7 covers 4..10, while one at a
        // corner reaches four cells inward. Further stones only widen the box: (7, 7) and (8, 7)
        // give x 4..11.
        SearchBox box;
    };
    const Case cases[] = {
        {{}, {255, 255, 0, 0}},     {{{0, 0}}, {0, 0, 4, 4}},           {{{14, 14}}, {10, 10, 14, 14}},
        {{{7, 7}}, {4, 4, 10, 10}}, {{{7, 7}, {8, 7}}, {4, 4, 11, 10}}, {{{0, 14}, {14, 0}}, {0, 0, 14, 14}},
    };
    for (const Case& c : cases) {
        EngineBoard board;
        for (auto [x, y] : c.stones) board.place_stone(cell_index(x, y));
        EXPECT_EQ(board.box, c.box) << c.stones.size();
    }
}

TEST(EngineBoardTest, PlacingAlternatesColours) {
    EngineBoard board;
    board.place_stone(cell_index(7, 7));
    board.place_stone(cell_index(8, 7));
    EXPECT_EQ(board.cells[cell_index(7, 7)], 0u);
    EXPECT_EQ(board.cells[cell_index(8, 7)], 1u);
    EXPECT_EQ(board.move_count, 2);
    EXPECT_EQ(board.side_to_move, 0);
    EXPECT_EQ(board.opponent, 1);
    // Each stone is XORed in with the key of its colour and cell, so the same XOR takes it out
    // again.
    EXPECT_EQ(board.hash, board.zobrist[0][cell_index(7, 7)] ^ board.zobrist[1][cell_index(8, 7)]);
}

TEST(EngineBoardTest, TakingBackRestoresEverything) {
    EngineBoard board;
    board.place_stone(cell_index(3, 4));
    const EngineBoard before = board;
    std::mt19937 rng(7);
    std::vector<uint16_t> free_cells;
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y)
            if (board.cells[cell_index(x, y)] == kEmptyCell) free_cells.push_back(cell_index(x, y));
    std::shuffle(free_cells.begin(), free_cells.end(), rng);
    // With one stone down, 224 cells are free, so this fills the board completely.
    for (int n = 0; n < 224; ++n) board.place_stone(free_cells[n]);
    EXPECT_EQ(board.box, (SearchBox{0, 0, 14, 14}));
    // The box can't be worked out backwards from a stone the way the hash can, so its return to
    // the one-stone value is checked apart.
    for (int n = 0; n < 224; ++n) board.take_back();
    EXPECT_EQ(board.hash, before.hash);
    EXPECT_EQ(board.box, before.box);
    EXPECT_EQ(board.side_to_move, before.side_to_move);
    EXPECT_EQ(board.opponent, before.opponent);
    EXPECT_EQ(board.move_count, 1);
    EXPECT_EQ(board.cells, before.cells);
}

TEST(EngineBoardTest, HashDependsOnStonesNotOrder) {
    EngineBoard a;
    EngineBoard b;
    for (auto [x, y] : {std::pair{7, 7}, {8, 8}, {6, 7}, {2, 2}}) a.place_stone(cell_index(x, y));
    // Colours follow the order of play. Here (6, 7) and (7, 7) are still black and the other two
    // white, as on the first board.
    for (auto [x, y] : {std::pair{6, 7}, {2, 2}, {7, 7}, {8, 8}}) b.place_stone(cell_index(x, y));
    EXPECT_EQ(a.hash, b.hash);
    EngineBoard swapped;  // same cells, other colours
    for (auto [x, y] : {std::pair{8, 8}, {7, 7}, {2, 2}, {6, 7}}) swapped.place_stone(cell_index(x, y));
    EXPECT_NE(swapped.hash, a.hash);
}

TEST(EngineBoardTest, ResetEmptiesTheBoard) {
    EngineBoard board;
    for (int y = 0; y < 10; ++y) board.place_stone(cell_index(5, y));
    board.reset();
    EXPECT_EQ(board.hash, 0u);
    EXPECT_EQ(board.box, kEmptyBox);
    EXPECT_EQ(board.move_count, 0);
    EXPECT_EQ(board.side_to_move, 0);
    EXPECT_EQ(board.opponent, 1);
    EXPECT_EQ(board.cells, EngineBoard().cells);
    // The empty box has its minimum at 255 and its maximum at 0, so a search loop over it runs
    // zero times without a special case.
    int visited = 0;
    for (int x = board.box.min_x; x <= board.box.max_x; ++x)
        for (int y = board.box.min_y; y <= board.box.max_y; ++y) ++visited;
    EXPECT_EQ(visited, 0);
}

}  // namespace
}  // namespace quorlan
