/*
 * Runs a stack of hash maps as one table: a new key enters the last layer only once every layer
 * has been searched, so sizes can simply be added up and the search order cannot change an answer.
 */
#include "tools/bookgen/layered_table.h"

namespace quorlan {

const uint8_t* LayeredTable::find(uint64_t key) const {
    for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
        if (const auto it = layer->find(key); it != layer->end()) return &it->second;
    }
    return nullptr;
}

bool LayeredTable::insert(uint64_t key, uint8_t value) {
    if (contains(key)) return false;
    layers_.back().emplace(key, value);
    return true;
}

void LayeredTable::assign(uint64_t key, uint8_t value) {
    for (auto& layer : layers_) {
        if (const auto it = layer.find(key); it != layer.end()) {
            it->second = value;
            return;
        }
    }
    layers_.back().emplace(key, value);
}

std::size_t LayeredTable::erase(uint64_t key) {
    std::size_t erased = 0;
    for (auto& layer : layers_) erased += layer.erase(key);
    return erased;
}

std::size_t LayeredTable::size() const {
    std::size_t n = 0;
    for (const auto& layer : layers_) n += layer.size();
    return n;
}

void LayeredTable::fold() {
    // merge moves the nodes over: nothing is copied or allocated again.
    for (std::size_t i = 1; i < layers_.size(); ++i) layers_.front().merge(layers_[i]);
    // merge leaves behind a key the bottom layer already has, and this would destroy it; with each
    // key in one layer, nothing stays behind.
    layers_.resize(1);
}

}  // namespace quorlan
