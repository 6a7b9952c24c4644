#pragma once
// The 64-bit Mersenne Twister (MT19937-64) that makes the engine's Zobrist keys.

#include <array>
#include <cstdint>

namespace quorlan {

// Standard MT19937-64: 312 words of state, middle distance 156. The same seed always
// gives the same sequence, so the keys and hashes are identical in every run.
// Invariant: 0 <= next_ <= 312; next_ == 312 means the state must be regenerated
// before the next draw.
class Mt64 {
  public:
    Mt64() { seed(5489); }
    void seed(uint64_t value);
    uint64_t draw();

  private:
    static constexpr int kStateWords = 312;
    std::array<uint64_t, kStateWords> state_{};
    int next_ = kStateWords;
};

// The process-wide generator. Only the engine board's key filling draws from it.
Mt64& shared_mt64();

}  // namespace quorlan
