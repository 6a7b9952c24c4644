/*
 * Finds the format and samples in a RIFF/WAVE byte block by walking its chunks. Each size field is
 * checked against the real length before the bytes it covers are used, so a false size ends in an
 * empty result and not in a read past the end.
 */
#include "ui/wave_file.h"

#include <cstring>

namespace quorlan {
namespace {

// Assembling from single bytes works on any host byte order and at unaligned addresses.
uint16_t read_u16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t read_u32(const uint8_t* p) {
    // Widened before shifting, because a top byte of 0x80 or more shifted by 24 would not fit a
    // signed int.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool has_id(const uint8_t* p, const char* id) {
    return std::memcmp(p, id, 4) == 0;
}

constexpr uint32_t kMinFormatBytes = 14;
constexpr uint32_t kFormatWithBitsBytes = 16;

}  // namespace

std::optional<WaveData> parse_wave(std::span<const uint8_t> bytes) {
    const uint64_t length = bytes.size();
    // Twelve bytes cover both identifiers and the size between them, which are read next.
    if (length < 12) return std::nullopt;
    const uint8_t* base = bytes.data();
    if (!has_id(base, "RIFF") || !has_id(base + 8, "WAVE")) return std::nullopt;

    // 64-bit offsets: a size near 4 GiB must not wrap the walk back into the file.
    const uint64_t riff_end = static_cast<uint64_t>(read_u32(base + 4)) + 8;
    WaveData wave;
    bool have_format = false;
    bool have_data = false;
    uint64_t chunk = 12;
    while (chunk < riff_end) {
        if (chunk + 8 > length) return std::nullopt;
        const uint8_t* header = base + chunk;
        const uint32_t size = read_u32(header + 4);
        const uint64_t data = chunk + 8;
        if (data + size > length) return std::nullopt;
        if (has_id(header, "fmt ") && !have_format) {
            if (size < kMinFormatBytes) return std::nullopt;
            const uint8_t* f = base + data;
            wave.format.format_tag = read_u16(f);
            wave.format.channels = read_u16(f + 2);
            wave.format.samples_per_sec = read_u32(f + 4);
            wave.format.avg_bytes_per_sec = read_u32(f + 8);
            wave.format.block_align = read_u16(f + 12);
            wave.format.bits_per_sample = size >= kFormatWithBitsBytes ? read_u16(f + 14) : 0;
            have_format = true;
        } else if (has_id(header, "data")) {
            wave.samples = bytes.subspan(data, size);
            have_data = true;
        }
        // Chunks after this point are not examined. The two may come in either order.
        if (have_format && have_data) return wave;
        // Chunks are padded to even length: a 5-byte chunk at offset 12 has data at 20, and the
        // next starts at 26. Each step advances at least 8 bytes, so the walk ends even with zero
        // sizes.
        chunk = data + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace quorlan
