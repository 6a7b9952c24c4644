#pragma once
// Feeding the checker's failing lines back to the builder. The builder takes the
// solver's claimed win as a leaf; where the checker then saw black fail, every position
// on the line where black played the solver's move is distrusted (the book must answer
// it, or a black move above it must change), and every proof on the line, which rested
// on those leaves, is withdrawn so that the search proves it again.
//
// The input is quorlan-bookcheck's standard output, whole: lines "failure RECORD : WHY"
// and, last, "failures N" with N the number of failure lines. Other lines of its
// summary are skipped. A file without that last line, with a different count, or with
// a record that is not a sequence of distinct points, is refused whole.

#include <string>
#include <vector>

#include "tools/bookgen/proof_tables.h"

namespace quorlan {

struct FailuresRead {
    bool ok = false;
    std::vector<std::vector<int>> lines;  // each record as cells x * 15 + y, black first
    std::string error;
};
FailuresRead parse_failures(const std::string& text);
FailuresRead read_failures(const std::string& path);

struct RepairCounts {
    int lines = 0;
    int distrusted = 0;  // positions newly distrusted
    int withdrawn = 0;   // proofs withdrawn
};

// Applies the lines to the tables (the board is used and left empty). Withdrawn proofs
// leave the tables without a journal entry: the parent's whole checkpoint keeps that.
// Give each checker output once: a second time, the positions whose proofs the first
// withdrew count as the solver's and are distrusted too.
RepairCounts repair_lines(ProofTables& tables, const std::vector<std::vector<int>>& lines);

}  // namespace quorlan
