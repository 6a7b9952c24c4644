// bench_book [TREE.txt]
//
// Prints the embedded sure-win tree's node count, depth, decoded and compressed sizes and
// the time to load (decode, expand, parse) it, then the
// load time and the times of find over a few hundred positions for a larger tree: the
// bracket text given on the command line, or else a deterministic random tree of about
// 75,000 nodes shaped like the real book (black opens at the centre, every white reply
// has one black answer, every leaf is black). The positions are tree lines in their
// own order, in another move order, under a random symmetry, and lines taken off the
// book at their last move. The last four lines are the figures:
//   nodes N / load_ms X / find_median_ms Y / find_max_ms Z

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "book/board_symmetry.h"
#include "book/tree_encoder.h"
#include "book/tree_lookup.h"
#include "book/tree_node.h"
#include "book/tree_resource.h"
#include "game/game_state.h"
#include "resources/book/sure_win_tree_size.h"

namespace {

using namespace quorlan;
using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// A small deterministic generator (the standard distributions differ between libraries).
struct Rng {
    uint64_t state;
    uint32_t next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(state >> 33);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
};

// Builds the random book on a scratch board so that no line repeats a point.
class SyntheticTree {
  public:
    TreePtr build(int nodes) {
        auto* root = new TreeNode{nullptr, nullptr, nullptr, 7, 7, 1};
        TreePtr tree(root);
        board_[7][7] = 1;
        grow(root, 1, nodes - 1);
        return tree;
    }

  private:
    // Gives the black node at ply `ply` its white replies and shares `budget` nodes among
    // their lines: many replies near the root, then mostly one, sometimes two or three,
    // so the lines run long and thin as in the real book.
    void grow(TreeNode* black, int ply, int budget) {
        if (ply >= 44 || budget < 2) return;
        static constexpr int kDeepReplies[] = {1, 1, 1, 2, 3};
        int replies = ply < 4 ? 14 - ply * 2 : kDeepReplies[rng_.below(5)];
        replies = std::min(replies, budget / 2);
        const int share = (budget - 2 * replies) / replies;
        TreeNode* last = nullptr;
        for (int i = 0; i < replies; ++i) {
            int wx = 0, wy = 0, bx = 0, by = 0;
            if (!empty_point(wx, wy)) return;
            board_[wx][wy] = 2;
            if (!empty_point(bx, by)) {
                board_[wx][wy] = 0;
                return;
            }
            auto* white = new TreeNode{black, nullptr, nullptr, int8_t(wx), int8_t(wy), 2};
            auto* answer = new TreeNode{white, nullptr, nullptr, int8_t(bx), int8_t(by), 1};
            white->child = answer;
            (last == nullptr ? black->child : last->next) = white;
            last = white;
            board_[bx][by] = 1;
            grow(answer, ply + 2, share);
            board_[bx][by] = 0;
            board_[wx][wy] = 0;
        }
    }
    bool empty_point(int& x, int& y) {
        for (int tries = 0; tries < 200; ++tries) {
            x = 1 + rng_.below(13);
            y = 1 + rng_.below(13);
            if (board_[x][y] == 0) return true;
        }
        return false;
    }

    Rng rng_{12345};
    int board_[15][15] = {};
};

struct Stone {
    int x, y, colour;
};

void set_game(const std::vector<Stone>& stones) {
    reset_game();
    for (const Stone& s : stones) play_move(s.colour, s.x, s.y, "null");
}

// Lines of the tree from the root down to a random depth of at least two plies.
std::vector<std::vector<Stone>> tree_lines(const TreeNode* root, int count, Rng& rng) {
    std::vector<std::vector<Stone>> lines;
    // Bounded tries: a tiny tree may have few or no such lines.
    for (int tries = 0; tries < count * 100 && static_cast<int>(lines.size()) < count; ++tries) {
        std::vector<Stone> line;
        const TreeNode* node = root;
        // Even lengths end on a white move: black to move, as when the book is asked.
        const int stop = 2 + 2 * rng.below(20);
        while (node != nullptr && static_cast<int>(line.size()) < stop) {
            line.push_back({node->x, node->y, node->colour});
            int siblings = 0;
            for (const TreeNode* c = node->child; c != nullptr; c = c->next) ++siblings;
            if (siblings == 0) break;
            node = node->child;
            for (int k = rng.below(siblings); k > 0; --k) node = node->next;
        }
        if (line.size() >= 2 && line.size() % 2 == 0) lines.push_back(line);
    }
    return lines;
}

std::vector<std::vector<Stone>> positions_from(const std::vector<std::vector<Stone>>& lines, Rng& rng) {
    std::vector<std::vector<Stone>> positions;
    for (const auto& line : lines) {
        positions.push_back(line);
        // Another move order: the stones of each colour shuffled among that colour's turns.
        std::vector<Stone> black, white;
        for (const Stone& s : line) (s.colour == 1 ? black : white).push_back(s);
        for (auto* v : {&black, &white}) {
            for (std::size_t i = v->size(); i > 1; --i) std::swap((*v)[i - 1], (*v)[rng.below(int(i))]);
        }
        std::vector<Stone> reordered;
        for (std::size_t i = 0; i < line.size(); ++i)
            reordered.push_back(i % 2 ? white[i / 2] : black[i / 2]);
        positions.push_back(reordered);
        // Under a random symmetry.
        const int type = 2 + rng.below(7);
        std::vector<Stone> spun = line;
        for (Stone& s : spun) spin_point(s.x, s.y, s.x, s.y, type);
        positions.push_back(spun);
        // Off the book at the last move (most likely a point the tree does not answer).
        std::vector<Stone> off = line;
        off.back().x = (off.back().x + 5) % 15;
        off.back().y = (off.back().y + 9) % 15;
        positions.push_back(off);
    }
    return positions;
}

}  // namespace

int main(int argc, char** argv) {
    constexpr int kLoadRuns = 15;

    std::vector<double> embedded;
    for (int i = 0; i < kLoadRuns; ++i) {
        unload_tree();
        const auto start = Clock::now();
        load_tree();
        embedded.push_back(ms_since(start));
    }
    std::printf("embedded_nodes %d\nembedded_depth %d\nembedded_decoded_bytes %zu\nembedded_stream_bytes %zu\n"
                "embedded_load_ms %.3f\n",
                count_nodes(SureWinTree), tree_depth(SureWinTree), kSureWinTreeDecodedSize,
                kSureWinTreeStreamSize, median(embedded));
    unload_tree();

    TreePtr tree;
    if (argc > 1) {
        std::ifstream in(argv[1], std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        tree.reset(parse_tree_text(text));
    } else {
        tree = SyntheticTree().build(86000);
    }
    if (tree == nullptr) {
        std::fprintf(stderr, "bench_book: no tree\n");
        return 1;
    }
    const std::vector<uint8_t> bytes = tree_bytes(tree.get());
    const auto stream = compress_tree_bytes(bytes);
    if (!stream) {
        std::fprintf(stderr, "bench_book: compression failed\n");
        return 1;
    }
    std::printf("depth %d\ndecoded_bytes %zu\nstream_bytes %zu\n", tree_depth(tree.get()), bytes.size(),
                stream->size());

    std::vector<double> loads;
    for (int i = 0; i < kLoadRuns; ++i) {
        unload_tree();  // start-up loads into an empty holder; releasing is not part of it
        const auto start = Clock::now();
        load_tree_from(*stream, bytes.size());
        loads.push_back(ms_since(start));
    }
    if (SureWinTree == nullptr) {
        std::fprintf(stderr, "bench_book: the tree does not load\n");
        return 1;
    }

    Rng rng{777};
    const auto positions = positions_from(tree_lines(SureWinTree, 100, rng), rng);
    std::vector<double> finds;
    int found = 0;
    for (const auto& position : positions) {
        set_game(position);
        int x = -1;
        int y = -1;
        const auto start = Clock::now();
        found += find(x, y, 1);
        finds.push_back(ms_since(start));
    }
    std::printf("first_load_ms %.3f\n", loads.front());
    std::printf("positions %zu\nfound %d\n", positions.size(), found);
    std::printf("nodes %d\nload_ms %.3f\nfind_median_ms %.4f\nfind_max_ms %.4f\n", count_nodes(SureWinTree),
                median(loads), median(finds),
                finds.empty() ? 0.0 : *std::max_element(finds.begin(), finds.end()));
    unload_tree();
    return 0;
}
