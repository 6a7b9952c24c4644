/*
 * Turns a tree of moves into a flat run of bytes, then packs that run with liblzma. tree_bytes
 * walks the nodes and takes each move's byte from tree_move_byte; compress_tree_bytes accepts the
 * finished bytes and knows nothing of nodes. Nothing is shared between calls.
 */
#include "book/tree_encoder.h"

#include <lzma.h>

#include <algorithm>
#include <cassert>
#include <iterator>

#include "book/tree_resource.h"

namespace quorlan {

uint8_t tree_move_byte(int x, int y) {
    assert(x >= 0 && x < 15 && y >= 0 && y < 15);
    // The centre (7, 7) gives 0x88. Both nibbles are 1..15, so no move byte can equal 0x00, 0x0E
    // or 0x0F.
    return static_cast<uint8_t>(((x + 1) << 4) | (15 - y));
}

std::vector<uint8_t> tree_bytes(const TreeNode* root) {
    std::vector<uint8_t> out{0x0E};
    // The nodes whose reply lists are open, innermost last.
    std::vector<const TreeNode*> open;
    const TreeNode* node = root;
    while (true) {
        if (node != nullptr) {
            out.push_back(tree_move_byte(node->x, node->y));
            if (node->child != nullptr) {
                out.push_back(0x0E);
                open.push_back(node);
                node = node->child;
            } else {
                node = node->next;
            }
            continue;
        }
        if (open.empty()) break;
        // The list under open.back() has ended, so the walk resumes at that node's next sibling.
        // Move (7, 7) with the single reply (7, 6) gives 0E 88 0E 89 0F 0F; a null root gives 0E
        // 0F.
        out.push_back(0x0F);
        node = open.back()->next;
        open.pop_back();
    }
    out.push_back(0x0F);
    return out;
}

std::optional<std::vector<uint8_t>> compress_tree_bytes(std::span<const uint8_t> bytes) {
    lzma_options_lzma options{};
    if (lzma_lzma_preset(&options, 9) != 0) return std::nullopt;
    // The decoder takes these from kTreeStreamProperties, so they must agree with it.
    options.lc = 3;
    options.lp = 0;
    options.pb = 2;
    options.dict_size = 1u << 24;
    options.ext_flags = 0;  // no end marker
    const lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    uint8_t properties[5] = {};
    const lzma_filter lzma1{LZMA_FILTER_LZMA1, &options};
    // Refuses to produce a stream whose settings differ from the property bytes the decoder
    // assumes.
    if (lzma_properties_encode(&lzma1, properties) != LZMA_OK ||
        !std::equal(std::begin(properties), std::end(properties), std::begin(kTreeStreamProperties))) {
        return std::nullopt;
    }

    lzma_stream encoder = LZMA_STREAM_INIT;
    if (lzma_raw_encoder(&encoder, filters) != LZMA_OK) return std::nullopt;
    std::vector<uint8_t> out(bytes.size() + bytes.size() / 2 + 1024);
    encoder.next_in = bytes.data();
    encoder.avail_in = bytes.size();
    encoder.next_out = out.data();
    encoder.avail_out = out.size();
    lzma_ret ret = LZMA_OK;
    while (ret == LZMA_OK) {
        if (encoder.avail_out == 0) {
            const std::size_t used = out.size();
            out.resize(used * 2);
            // resize may move the storage, so next_out is set again, just past the bytes already
            // written.
            encoder.next_out = out.data() + used;
            encoder.avail_out = out.size() - used;
        }
        ret = lzma_code(&encoder, LZMA_FINISH);
    }
    const std::size_t produced = out.size() - encoder.avail_out;
    // Runs before the result is checked, so the encoder's memory is released on failure too.
    lzma_end(&encoder);
    if (ret != LZMA_STREAM_END) return std::nullopt;
    out.resize(produced);
    return out;
}

}  // namespace quorlan
