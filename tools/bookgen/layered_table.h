#pragma once
// One of the book builder's tables, from a position's key to a byte, kept in layers:
// reads look through every layer, writes go to the newest one. A worker process
// inherits its parent's tables through fork, copy-on-write, and a write into an
// inherited hash table copies every page it touches (a bucket, a neighbour's link; a
// rehash touches them all). Written into alongside the workers, tables of some 90
// million entries made each worker and the merging parent hold GB of copies, until the
// run outgrew the machine's memory. So the parent folds the layers into one only
// while no worker runs, and then opens a layer for the entries it merges; a worker
// opens one for its own.
//
// Invariant: a key stands in at most one layer.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace quorlan {

class LayeredTable {
  public:
    LayeredTable() : layers_(1) {}

    bool contains(uint64_t key) const { return find(key) != nullptr; }
    // The key's value, or nullptr.
    const uint8_t* find(uint64_t key) const;
    // Adds the key unless it stands in some layer: false then, and its value is kept.
    bool insert(uint64_t key, uint8_t value = 0);
    // Sets the key's value in the layer it stands in, or adds it.
    void assign(uint64_t key, uint8_t value);
    // Removes the key from whichever layer holds it: 1, or 0 when none did.
    std::size_t erase(uint64_t key);
    std::size_t size() const;
    bool empty() const { return size() == 0; }

    // Later writes go to a new layer: the ones below are no longer written, except by
    // assign and erase, which the parent alone calls.
    void open_layer() { layers_.emplace_back(); }
    // All layers spliced into the bottom one, whose pages it writes.
    void fold();

    template <typename F>
    void for_each(F&& f) const {
        for (const auto& layer : layers_) {
            for (const auto& [key, value] : layer) f(key, value);
        }
    }

  private:
    std::vector<std::unordered_map<uint64_t, uint8_t>> layers_;
};

}  // namespace quorlan
