// libFuzzer target for the tree loader's two readers of outside input: the input as a
// decoded byte stream (expanded and parsed), and as a compressed stream decoded to the
// size its first two bytes name. Neither may read past its input, crash or leak.

#include <cstddef>
#include <cstdint>
#include <span>

#include "book/tree_node.h"
#include "book/tree_resource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace quorlan;
    const std::span<const uint8_t> input(data, size);
    free_tree(parse_tree_text(expand_tree_bytes(input)));
    if (size >= 2) {
        const std::size_t decoded_size = 1 + data[0] + (std::size_t{data[1]} << 8);
        load_tree_from(input.subspan(2), decoded_size);
        unload_tree();
    }
    return 0;
}
