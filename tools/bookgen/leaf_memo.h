#pragma once
// The solver verdicts a worker process computed and did not keep for good: a cache of
// two generations, so that a full cache drops its older half rather than all of it. A
// worker's slice ends with its process, and the next slice on the same position would
// ask the solver the same millions of questions again (the first half of a slice went
// to that); the cache is saved per task and read back when the task comes again.
//
// The file is a checkpoint file (checkpoint_file.h) of leaf entries only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace quorlan {

class LeafMemo {
  public:
    explicit LeafMemo(std::size_t generation_limit = 4'000'000) : limit_(generation_limit) {}

    // The verdict for an exact key, or nullptr.
    const uint8_t* find(uint64_t key) const;
    void put(uint64_t key, uint8_t verdict);
    std::size_t size() const { return recent_.size() + older_.size(); }

    template <typename F>
    void for_each(F&& f) const {
        for (const auto& [key, verdict] : older_) f(key, verdict);
        for (const auto& [key, verdict] : recent_) f(key, verdict);
    }

  private:
    std::size_t limit_;
    std::unordered_map<uint64_t, uint8_t> recent_;
    std::unordered_map<uint64_t, uint8_t> older_;
};

// Writes the memo through a temporary file and a rename. False on a write error.
bool write_leaf_memo(const std::string& path, const LeafMemo& memo);

// Adds a saved memo's verdicts to memo, oldest first. On an unreadable or corrupt file
// error says why and memo is unchanged.
struct MemoRead {
    bool ok = false;
    std::size_t verdicts = 0;
    std::string error;
};
MemoRead read_leaf_memo(const std::string& path, LeafMemo& memo);

}  // namespace quorlan
