#pragma once
// The RIFF/WAVE reader behind the stone sound. It knows nothing of any sound system, so
// it builds and is fuzzed on its own.

#include <cstdint>
#include <optional>
#include <span>

namespace quorlan {

// The leading fields of a "fmt " chunk, as little-endian values. A chunk of 14 or 15
// bytes has no bits field; bits_per_sample is then 0.
struct WaveFormat {
    uint16_t format_tag = 0;  // 1: PCM
    uint16_t channels = 0;
    uint32_t samples_per_sec = 0;
    uint32_t avg_bytes_per_sec = 0;
    uint16_t block_align = 0;
    uint16_t bits_per_sample = 0;
};

// A parsed sound: its format and the bytes of its "data" chunk. samples points into the
// bytes given to parse_wave and lies wholly inside them.
struct WaveData {
    WaveFormat format;
    std::span<const uint8_t> samples;
};

// Reads "RIFF" <size> "WAVE" and walks the chunks from offset 12 while a chunk starts
// before the RIFF size + 8. The first "fmt " chunk is taken (one below 14 bytes fails the
// parse; later ones are skipped); each "data" chunk replaces the one before. The walk
// succeeds as soon as both have been seen. A chunk whose header or data runs past the end
// of the bytes, or a walk that ends without both chunks, gives no value.
std::optional<WaveData> parse_wave(std::span<const uint8_t> bytes);

}  // namespace quorlan
