#pragma once
// The checker's checkpoint: which tasks are done with their totals, and the failing
// lines found so far, for the book and start position it was made with. Written whole
// to a temporary file and renamed, so a stop at any moment leaves the last complete one.
//
//   quorlan-bookcheck checkpoint 1
//   plan <book hash> <check: 0 full, 1 sample, 2 frontier> <random lines> <seed> <start record>
//   done <task> <positions> <failures> <longest>
//   failure <line>
//   end

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/bookcheck/book_walk.h"

namespace quorlan {

struct Checkpoint {
    std::string plan;  // everything after "plan "
    std::map<int64_t, WalkTotals> done;
    std::vector<std::string> failures;
};

// The plan line for a book and a check (kind as in the plan line).
std::string checkpoint_plan(uint64_t book_hash, int kind, int random_lines, uint64_t seed,
                            const std::string& start);

bool write_checkpoint(const std::string& path, const Checkpoint& c);
// No value, with the reason in error, for a missing, truncated or corrupt file.
std::optional<Checkpoint> read_checkpoint(const std::string& path, std::string& error);

}  // namespace quorlan
