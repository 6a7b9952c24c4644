/*
 * Reads the checker's failure report and corrects the builder's tables from it. parse_failures
 * turns the text into lists of cells and accepts it only as a whole; read_failures does the same
 * for a file. repair_lines replays each list on the shared game board, notes the canonical keys of
 * positions with black to move, and changes the tables only after the last line has been replayed.
 */
#include "tools/bookgen/repair_lines.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "book/board_symmetry.h"
#include "game/game_state.h"
#include "tools/bookgen/position_key.h"
#include "tools/bookgen/tree_writer.h"

namespace quorlan {
namespace {

// No line can match both prefixes: after "failure" this one needs a space, the other an "s".
constexpr std::string_view kFailure = "failure ";
constexpr std::string_view kTotal = "failures ";

// Builds a fresh result, so ok stays false and failure lines gathered before the fault are
// dropped.
FailuresRead refuse(std::string why) {
    FailuresRead r;
    r.error = std::move(why);
    return r;
}

void put(int cell, int colour) {
    game_state.board[cell / 15][cell % 15] = static_cast<uint8_t>(colour);
}

}  // namespace

FailuresRead parse_failures(const std::string& text) {
    FailuresRead r;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool total_seen = false;
    while (std::getline(in, line)) {
        ++number;
        if (total_seen) return refuse("line " + std::to_string(number) + ": text after the failures total");
        if (line.rfind(kTotal, 0) == 0) {
            const std::string count = line.substr(kTotal.size());
            // Digits are checked before the conversion, which would throw on a word and read "3x"
            // as 3. With two failure lines read, "failures 3" is refused; "failures 0" fits a
            // report without any.
            if (count.empty() || count.find_first_not_of("0123456789") != std::string::npos ||
                std::stoull(count) != r.lines.size()) {
                return refuse("the failures total \"" + line + "\" does not match the " +
                              std::to_string(r.lines.size()) + " failure lines");
            }
            total_seen = true;
            continue;
        }
        if (line.rfind(kFailure, 0) != 0) continue;
        const std::size_t colon = line.find(" : ");
        std::vector<int> cells;
        // A blank record parses as a valid list of no moves, so emptiness is tested as well.
        if (colon == std::string::npos ||
            !moves_from_text(std::string_view(line).substr(kFailure.size(), colon - kFailure.size()),
                             cells) ||
            cells.empty()) {
            return refuse("line " + std::to_string(number) + ": not \"failure RECORD : WHY\": " + line);
        }
        r.lines.push_back(std::move(cells));
    }
    if (!total_seen) return refuse("truncated: no \"failures N\" line at the end");
    r.ok = true;
    return r;
}

FailuresRead read_failures(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse("cannot read " + path);
    FailuresRead r = parse_failures(std::string{std::istreambuf_iterator<char>(in), {}});
    if (!r.ok) r.error = path + ": " + r.error;
    return r;
}

RepairCounts repair_lines(ProofTables& tables, const std::vector<std::vector<int>>& lines) {
    // Which positions followed the book is decided for every line before any proof is
    // withdrawn: lines share their first moves.
    std::vector<uint64_t> withdraw;
    std::vector<uint64_t> distrust;
    RepairCounts counts;
    for (const auto& line : lines) {
        ++counts.lines;
        for (auto& column : game_state.board) column.fill(0);
        // Black is to move after every even number of stones; the empty board's answer
        // is the fixed centre.
        for (std::size_t k = 0; k <= line.size(); ++k) {
            // k is the number of stones on the board: a line of 5 stones is examined with 2 and
            // with 4. The loop runs up to line.size() so that a line ending with white's move has
            // its last position examined too.
            if (k >= 2 && k % 2 == 0) {
                const CanonicalKey ck = canonical_key();
                bool from_book = false;
                if (const uint8_t* answer = tables.proven.find(ck.key)) {
                    withdraw.push_back(ck.key);
                    int x = 0;
                    int y = 0;
                    spin_point(*answer / 15, *answer % 15, x, y,
                               get_spin_type_back(ck.type));  // (canonical → board)
                    // The stored answer had to be turned to the board's orientation before this
                    // comparison, since line[k] is a board cell. With no next move to compare, the
                    // last position is distrusted even when it has a proof.
                    from_book = k < line.size() && cell_index(x, y) == line[k];
                }
                if (!from_book) distrust.push_back(ck.key);
            }
            if (k < line.size()) put(line[k], k % 2 == 0 ? 1 : 2);
        }
    }
    for (auto& column : game_state.board) column.fill(0);
    for (const uint64_t key : withdraw) counts.withdrawn += static_cast<int>(tables.proven.erase(key));
    for (const uint64_t key : distrust) {
        // Lines that share moves repeat their keys, and earlier repairs may have left some; only
        // new ones are counted.
        if (tables.distrusted.contains(key)) continue;
        add_entry(tables, {TableKind::kDistrusted, key, 0});
        ++counts.distrusted;
    }
    return counts;
}

}  // namespace quorlan
