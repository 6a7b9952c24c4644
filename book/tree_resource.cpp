#include "book/tree_resource.h"

#include <lzma.h>

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <memory>
#include <new>

#include "game/game_state.h"
#include "game/message_log.h"
#include "resources/book/sure_win_tree_size.h"

// The resource bytes, linked in by quorlan_embed_resource.
extern const unsigned char sure_win_tree_resource[];
extern const std::size_t sure_win_tree_resource_size;

namespace quorlan {

TreeNode* SureWinTree = nullptr;
std::size_t tree_parse_pos = 0;

namespace {

// Far above any real book (the whole tree is a few hundred kilobytes decoded); a size
// beyond it is damage, not data, and is refused before anything is allocated.
constexpr std::size_t kMaxDecodedSize = std::size_t{64} << 20;

// The text read as if it were NUL-terminated: every position past its end reads as NUL.
char text_at(std::string_view text, std::size_t pos) {
    return pos < text.size() ? text[pos] : '\0';
}

void install_tree_text(const std::optional<std::string>& text) {
    unload_tree();
    if (!text) {
        F5_PRINT_P("failed");
        return;
    }
    SureWinTree = parse_tree_text(*text);
    if (tree_depth(SureWinTree) > kMaxTreeDepth) {
        unload_tree();
        F5_PRINT_P("failed");
    }
}

}  // namespace

std::optional<std::vector<uint8_t>> decode_tree_stream(std::span<const uint8_t> stream,
                                                       std::size_t decoded_size) {
    if (decoded_size == 0 || decoded_size > kMaxDecodedSize) return std::nullopt;
    lzma_filter from_properties{LZMA_FILTER_LZMA1, nullptr};
    if (lzma_properties_decode(&from_properties, nullptr, kTreeStreamProperties,
                               sizeof kTreeStreamProperties) != LZMA_OK) {
        return std::nullopt;
    }
    std::unique_ptr<lzma_options_lzma, decltype(&std::free)> options(
        static_cast<lzma_options_lzma*>(from_properties.options), &std::free);
    // The stream carries no size and need not end with a marker: the size known from
    // the resource tells the decoder where the data ends, and a stream that cannot fill
    // it exactly is refused.
    options->ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    lzma_set_ext_size(*options, decoded_size);
    // No match can reach back past the start of the output, so a dictionary the size of
    // the output decodes every stream as the full 16 MiB one does, without allocating it.
    options->dict_size = std::max<uint32_t>(LZMA_DICT_SIZE_MIN, static_cast<uint32_t>(decoded_size));
    const lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, options.get()}, {LZMA_VLI_UNKNOWN, nullptr}};

    lzma_stream decoder = LZMA_STREAM_INIT;
    if (lzma_raw_decoder(&decoder, filters) != LZMA_OK) return std::nullopt;
    std::vector<uint8_t> out(decoded_size);
    decoder.next_in = stream.data();
    decoder.avail_in = stream.size();
    decoder.next_out = out.data();
    decoder.avail_out = out.size();
    lzma_ret ret = LZMA_OK;
    while (ret == LZMA_OK) {
        const std::size_t in_before = decoder.avail_in;
        const std::size_t out_before = decoder.avail_out;
        ret = lzma_code(&decoder, LZMA_FINISH);
        if (ret == LZMA_OK && decoder.avail_in == in_before && decoder.avail_out == out_before) break;
    }
    const bool complete = ret == LZMA_STREAM_END && decoder.avail_out == 0;
    lzma_end(&decoder);
    if (!complete) return std::nullopt;
    return out;
}

std::string expand_tree_bytes(std::span<const uint8_t> bytes) {
    std::string text(bytes.size() * 3, '\0');
    char* out = text.data();
    for (const uint8_t b : bytes) {
        if (b == 0) break;
        if (b == 0x0E) {
            *out++ = '[';
        } else if (b == 0x0F) {
            *out++ = ']';
        } else {
            *out++ = '(';
            *out++ = static_cast<char>('0' + (b - 1) / 16);
            *out++ = static_cast<char>('1' + (b - 1) % 16);
        }
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
    return text;
}

std::optional<std::string> tree_text_from_stream(std::span<const uint8_t> stream, std::size_t decoded_size) {
    const auto bytes = decode_tree_stream(stream, decoded_size);
    if (!bytes) return std::nullopt;
    return expand_tree_bytes(*bytes);
}

std::optional<std::string> load_tree_text() {
    // A stream that does not match the sizes written beside it is a stale pair of files.
    if (sure_win_tree_resource_size != kSureWinTreeStreamSize) return std::nullopt;
    return tree_text_from_stream({sure_win_tree_resource, sure_win_tree_resource_size},
                                 kSureWinTreeDecodedSize);
}

void make(TreeNode** out, TreeNode* parent, std::string_view text) {
    if (text_at(text, tree_parse_pos) != '(') {
        F5_PRINT_P("make  exp @1");
        return;
    }
    // One frame per open list: where its first node goes, whose replies it holds, and its
    // node made last. The frames stand for the nested calls of a recursive descent, kept
    // on the heap so that deep nesting in damaged data cannot overflow the stack.
    struct Frame {
        TreeNode** out;
        TreeNode* parent;
        TreeNode* last;
    };
    std::vector<Frame> frames{{out, parent, nullptr}};
    // The list closed last: whose replies it held and its last node.
    const TreeNode* closed_parent = nullptr;
    TreeNode* closed_tail = nullptr;
    while (!frames.empty()) {
        Frame& frame = frames.back();
        switch (text_at(text, tree_parse_pos)) {
            case '(': {
                auto* node = new (std::nothrow) TreeNode{};
                if (node == nullptr) {
                    // Loading stops here; the nodes made so far stay in the tree.
                    F5_PRINT_P(" make  rightT==NULL");
                    return;
                }
                node->x = cover(text_at(text, tree_parse_pos + 1), 1);
                node->y = cover(text_at(text, tree_parse_pos + 2), 2);
                // Every top-level item opens for black; below it the colours alternate.
                node->colour =
                    frame.parent == nullptr ? 1 : static_cast<uint8_t>(other_colour(frame.parent->colour));
                node->parent = frame.parent;
                if (frame.last != nullptr) {
                    frame.last->next = node;
                } else {
                    *frame.out = node;
                }
                frame.last = node;
                tree_parse_pos += 3;
                break;
            }
            case ')':
                ++tree_parse_pos;
                break;
            case '[': {
                ++tree_parse_pos;
                TreeNode* last = frame.last;
                assert(last != nullptr);  // every list begins with an item
                if (text_at(text, tree_parse_pos) != '(') {
                    // The nested list yields no node and consumes nothing.
                    F5_PRINT_P("make  exp @1");
                    break;
                }
                // A second list after the same move adds to its replies instead of
                // replacing (and losing) the first. Only that first list can have closed
                // since the move was read, so its last node is at hand.
                TreeNode* tail = closed_parent == last ? closed_tail : nullptr;
                assert((tail == nullptr) == (last->child == nullptr));
                frames.push_back({&last->child, last, tail});
                continue;
            }
            case ']':
                ++tree_parse_pos;
                closed_parent = frame.parent;
                closed_tail = frame.last;
                frames.pop_back();
                break;
            default:
                ++tree_parse_pos;
                log_message("make:错误字符\n");
                break;
        }
        // The end of the text ends every open list at once.
        if (text_at(text, tree_parse_pos) == '\0') return;
    }
}

TreeNode* parse_tree_text(std::string_view text) {
    TreeNode* root = nullptr;
    tree_parse_pos = 1;
    make(&root, nullptr, text);
    return root;
}

void load_tree() {
    install_tree_text(load_tree_text());
}

void load_tree_from(std::span<const uint8_t> stream, std::size_t decoded_size) {
    install_tree_text(tree_text_from_stream(stream, decoded_size));
}

void unload_tree() {
    free_tree(SureWinTree);
    SureWinTree = nullptr;
}

}  // namespace quorlan
