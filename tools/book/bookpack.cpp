// quorlan-bookpack TREE.txt STREAM.lzma SIZES.h
//
// Reads a sure-win tree as bracket text ("[(88[(1?[(98]]]": one leading character, the
// top-level list, its closing bracket), parses it as the program will, and writes the
// raw LZMA1 stream the program embeds together with the header of sizes the loader
// checks it against. Any parser message makes it fail, so a packed tree always loads
// silently.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "book/tree_encoder.h"
#include "book/tree_node.h"
#include "book/tree_resource.h"
#include "game/message_log.h"

namespace {

// Every message of the parser goes to stderr and counts as a failure.
class StderrView : public quorlan::MessageView {
  public:
    void append_pane(std::string_view text) override {
        std::fprintf(stderr, "%.*s", static_cast<int>(text.size()), text.data());
        ++messages;
    }
    void set_info_line(std::string_view) override {}
    void show_box(std::string_view, std::string_view) override {}
    int messages = 0;
};

std::string size_header(std::size_t stream_size, std::size_t decoded_size) {
    std::ostringstream out;
    out << "#pragma once\n"
           "// Written by quorlan-bookpack with sure_win_tree.lzma: the stream's length and the\n"
           "// number of bytes it decodes to. Regenerate the two files together:\n"
           "//   quorlan-bookpack sure_win_tree.txt sure_win_tree.lzma sure_win_tree_size.h\n\n"
           "#include <cstddef>\n\n"
           "namespace quorlan {\n\n"
           "inline constexpr std::size_t kSureWinTreeStreamSize = "
        << stream_size
        << ";\n"
           "inline constexpr std::size_t kSureWinTreeDecodedSize = "
        << decoded_size << ";\n\n}  // namespace quorlan\n";
    return out.str();
}

bool write_file(const char* path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace quorlan;
    if (argc != 4) {
        std::fprintf(stderr, "usage: quorlan-bookpack TREE.txt STREAM.lzma SIZES.h\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "quorlan-bookpack: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    StderrView view;
    set_message_view(&view);
    const TreePtr tree(parse_tree_text(text));
    set_message_view(nullptr);
    if (view.messages != 0 || tree == nullptr) {
        std::fprintf(stderr, "\nquorlan-bookpack: %s does not parse cleanly\n", argv[1]);
        return 1;
    }
    if (tree_depth(tree.get()) > kMaxTreeDepth) {
        std::fprintf(stderr, "quorlan-bookpack: the tree is deeper than %d plies\n", kMaxTreeDepth);
        return 1;
    }

    const std::vector<uint8_t> bytes = tree_bytes(tree.get());
    const auto stream = compress_tree_bytes(bytes);
    if (!stream || decode_tree_stream(*stream, bytes.size()) != bytes) {
        std::fprintf(stderr, "quorlan-bookpack: compression failed\n");
        return 1;
    }
    const std::string_view stream_bytes(reinterpret_cast<const char*>(stream->data()), stream->size());
    if (!write_file(argv[2], stream_bytes) ||
        !write_file(argv[3], size_header(stream->size(), bytes.size()))) {
        std::fprintf(stderr, "quorlan-bookpack: cannot write the output\n");
        return 1;
    }
    std::printf("nodes %d depth %d decoded %zu stream %zu\n", count_nodes(tree.get()), tree_depth(tree.get()),
                bytes.size(), stream->size());
    return 0;
}
