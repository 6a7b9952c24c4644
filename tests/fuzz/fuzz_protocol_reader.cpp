// libFuzzer entry for the protocol reader: any bytes, cut anywhere, must give lines no
// longer than the limit and events without a crash or a read past the input.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "brain/protocol_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace quorlan;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The first byte chooses where the stream is cut in two, as pipes deliver it.
    const std::size_t cut = size == 0 ? 0 : data[0] % size;
    LineSplitter splitter;
    ProtocolReader reader;
    std::vector<InputLine> lines;
    std::vector<ProtocolEvent> events;
    splitter.feed(bytes.substr(0, cut), lines);
    splitter.feed(bytes.substr(cut), lines);
    splitter.finish(lines);
    for (const InputLine& line : lines) {
        if (line.text.size() > kMaxProtocolLine) std::abort();
        reader.take_line(line, events);
    }
    reader.finish(events);
    for (const ProtocolEvent& e : events) {
        if (e.kind == ProtocolEvent::Kind::Command && e.command.stones.size() > kMaxBoardStones) std::abort();
    }
    return 0;
}
