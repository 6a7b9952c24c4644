/*
 * Looks up a packed window among the consecutive codes of one pattern group.
 */
#include "solver/line_patterns.h"

namespace quorlan {

int match_pattern(uint32_t window, int group, int colour) {
    if (colour != 1 && colour != 2) return -1;
    int first = 0;
    int last = 0;
    switch (group) {
        case kGroupFour:
            first = 5;
            last = 9;
            break;
        case kGroupLiveThree:
            first = 0;
            last = 3;
            break;
        case kGroupSleepingThree:
            first = 11;
            last = 20;
            break;
        default:
            return -1;
    }
    const auto& patterns = line_patterns[colour - 1];
    for (int code = first; code <= last; ++code) {
        // Compares the whole integer, so the caller must mask off bits above the group's cells;
        // one stray bit prevents a match.
        if (patterns[code] == window) return code;
    }
    return -1;
}

}  // namespace quorlan
