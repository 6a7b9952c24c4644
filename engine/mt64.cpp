/*
 * Expands one seed into the state words and hands them out one at a time, each bit-mixed on the
 * way out, rebuilding the whole state in place when it is used up.
 */
#include "engine/mt64.h"

namespace quorlan {

namespace {
constexpr int kMiddle = 156;
constexpr uint64_t kMatrix = 0xB5026F5AA96619E9ULL;
constexpr uint64_t kUpperMask = 0xFFFFFFFF80000000ULL;
constexpr uint64_t kLowerMask = 0x7FFFFFFFULL;
}  // namespace

void Mt64::seed(uint64_t value) {
    state_[0] = value;
    for (int i = 1; i < kStateWords; ++i) {
        const uint64_t prev = state_[i - 1];
        state_[i] = 6364136223846793005ULL * (prev ^ (prev >> 62)) + static_cast<uint64_t>(i);
    }
    // Raw seed words are never handed out: the first draw regenerates.
    next_ = kStateWords;
}

uint64_t Mt64::draw() {
    if (next_ >= kStateWords) {
        for (int i = 0; i < kStateWords; ++i) {
            // Ascending order matters, since from i = 156 on the middle word, starting with
            // state_[0], is one this pass has already rewritten.
            const uint64_t x = (state_[i] & kUpperMask) | (state_[(i + 1) % kStateWords] & kLowerMask);
            const uint64_t twisted = (x >> 1) ^ ((x & 1) ? kMatrix : 0);
            state_[i] = state_[(i + kMiddle) % kStateWords] ^ twisted;
        }
        next_ = 0;
    }
    uint64_t x = state_[next_++];
    x ^= (x >> 29) & 0x5555555555555555ULL;
    x ^= (x << 17) & 0x71D67FFFEDA60000ULL;
    x ^= (x << 37) & 0xFFF7EEE000000000ULL;
    x ^= x >> 43;
    return x;
}

// Built on the first call with the default seed; all callers then advance one sequence, so each
// value depends on the draws before it.
Mt64& shared_mt64() {
    static Mt64 generator;
    return generator;
}

}  // namespace quorlan
