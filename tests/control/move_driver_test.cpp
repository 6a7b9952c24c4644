/*
 * Checks the fixed reply to the first stone and the arithmetic of the pause before a move. The
 * reply cases together cover all 225 first stones: a formula for those outside the central 5x5
 * square and a table for those inside.
 */
#include "game/move_driver.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/coord.h"

namespace quorlan {
namespace {

std::string point(int x, int y) {
    return {column_char(x), row_char(y)};
}

TEST(Step2Reply, PullsStonesOutsideTheCentreTowardIt) {
    // How far each coordinate moves toward the centre, 0..14.
    const int pull[15] = {3, 2, 2, 1, 1, 0, 0, 0, 0, 0, -1, -1, -2, -2, -3};
    for (int x = 0; x < 15; ++x) {
        for (int y = 0; y < 15; ++y) {
            // Only a stone with both coordinates in 5..9 is skipped; one such as (5, 0) stays,
            // with its x pulled by 0.
            if (x >= 5 && x <= 9 && y >= 5 && y <= 9) continue;
            int rx = -1, ry = -1;
            step2_reply(x, y, rx, ry);
            EXPECT_EQ(point(rx, ry), point(x + pull[x], y + pull[y])) << "first stone " << point(x, y);
        }
    }
}

TEST(Step2Reply, InsideTheCentreAnswersWithANeighbour) {
    const std::map<std::string, std::string> table = {
        {"Fa", "G9"}, {"Ga", "G9"}, {"Ha", "H9"}, {"Ia", "I9"}, {"Ja", "I9"}, {"F9", "G9"}, {"G9", "H9"},
        {"H9", "H8"}, {"I9", "H9"}, {"J9", "I9"}, {"F8", "G8"}, {"G8", "H8"}, {"H8", "I8"}, {"I8", "H8"},
        {"J8", "I8"}, {"F7", "G7"}, {"G7", "H7"}, {"H7", "H8"}, {"I7", "H7"}, {"J7", "I7"}, {"F6", "G7"},
        {"G6", "G7"}, {"H6", "H7"}, {"I6", "I7"}, {"J6", "I7"},
    };
    for (int x = 5; x <= 9; ++x) {
        for (int y = 5; y <= 9; ++y) {
            // Starting off the board makes an unwritten result show up as a mismatch.
            int rx = -1, ry = -1;
            step2_reply(x, y, rx, ry);
            // Row 10 is written 'a', so Fa is (5, 5). at() throws if a point is absent from the
            // table.
            EXPECT_EQ(point(rx, ry), table.at(point(x, y))) << "first stone " << point(x, y);
        }
    }
}

TEST(Step2Reply, TheCornerIsAnsweredFromFourPointsIn) {
    int x = -1, y = -1;
    step2_reply(0, 14, x, y);  // A1
    EXPECT_EQ(point(x, y), "D4");
}

TEST(RemainingPause, CountsInUnsigned32BitTicks) {
    struct Case {
        uint32_t start, now, want, expected;
    };
    const Case cases[] = {
        {1000, 1100, 350, 250},         // 100 ms thought: wait the rest
        {1000, 1350, 350, 0},           // exactly the pause
        {1000, 1351, 350, 0},           // longer: at once
        {0xFFFFFF00u, 0x50u, 350, 14},  // the tick count wrapped after 336 ms
        {0xFFFFFF00u, 0x200u, 350, 0},  // wrapped, and long past
    };
    // Unsigned subtraction survives the wrap: 0x50 - 0xFFFFFF00 is 0x150, or 336, leaving 350 -
    // 336 = 14. In the last case 0x300 = 768 ticks have passed, so the result must be held at 0.
    for (const Case& c : cases) EXPECT_EQ(remaining_pause(c.start, c.now, c.want), c.expected) << c.now;
}

}  // namespace
}  // namespace quorlan
