// Writes the stone click: 80 ms of 8-bit mono PCM at 22050 Hz, a burst of noise that dies
// away within a few milliseconds over two damped tones, as a RIFF/WAVE file with a "fmt "
// chunk of 16 bytes, the "data" chunk and a short "LIST" chunk naming this tool.
// The output is the same byte for byte on every run (a fixed-seed generator), so the
// committed resources/sound/stone.wav can be checked against it.
//
//   quorlan_make_stone_wav <output.wav>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace quorlan {
namespace {

constexpr uint32_t kRate = 22050;
constexpr uint32_t kSampleCount = kRate * 80 / 1000;  // 1764
constexpr double kPi = 3.14159265358979323846;

void put_u16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    put_u16(out, v & 0xffff);
    put_u16(out, v >> 16);
}

void put_id(std::vector<uint8_t>& out, const char* id) {
    out.insert(out.end(), id, id + 4);
}

std::vector<uint8_t> click_samples() {
    uint32_t seed = 0x51ed270bu;
    std::vector<uint8_t> samples;
    samples.reserve(kSampleCount);
    for (uint32_t i = 0; i < kSampleCount; ++i) {
        const double t = static_cast<double>(i) / kRate;
        seed = seed * 1664525u + 1013904223u;
        const double noise = static_cast<double>(seed >> 8) / (1 << 23) - 1.0;
        double v = 0.55 * noise * std::exp(-t / 0.003) +
                   0.45 * std::sin(2 * kPi * 1750 * t) * std::exp(-t / 0.010) +
                   0.30 * std::sin(2 * kPi * 620 * t) * std::exp(-t / 0.022);
        // A 0.5 ms fade-in and a fade-out over the last fifth keep the ends free of clicks.
        v *= std::fmin(1.0, t / 0.0005);
        v *= std::fmin(1.0, (kSampleCount - 1 - i) / (kSampleCount * 0.2));
        const long level = std::lround(128 + 100 * v);
        samples.push_back(static_cast<uint8_t>(level < 0 ? 0 : level > 255 ? 255 : level));
    }
    return samples;
}

std::vector<uint8_t> wave_file(const std::vector<uint8_t>& samples) {
    const std::string software = "quorlan tools/sound";  // even length with its terminator
    std::vector<uint8_t> info;
    put_id(info, "INFO");
    put_id(info, "ISFT");
    put_u32(info, static_cast<uint32_t>(software.size() + 1));
    info.insert(info.end(), software.begin(), software.end());
    info.push_back(0);
    if (info.size() % 2 != 0) info.push_back(0);

    std::vector<uint8_t> out;
    put_id(out, "RIFF");
    put_u32(out, 0);  // patched below
    put_id(out, "WAVE");
    put_id(out, "fmt ");
    put_u32(out, 16);
    put_u16(out, 1);  // PCM
    put_u16(out, 1);  // mono
    put_u32(out, kRate);
    put_u32(out, kRate);  // bytes per second
    put_u16(out, 1);      // block size
    put_u16(out, 8);      // bits per sample
    put_id(out, "data");
    put_u32(out, static_cast<uint32_t>(samples.size()));
    out.insert(out.end(), samples.begin(), samples.end());
    if (samples.size() % 2 != 0) out.push_back(0);
    put_id(out, "LIST");
    put_u32(out, static_cast<uint32_t>(info.size()));
    out.insert(out.end(), info.begin(), info.end());

    const uint32_t riff_size = static_cast<uint32_t>(out.size() - 8);
    for (int k = 0; k < 4; ++k) out[4 + k] = static_cast<uint8_t>(riff_size >> (8 * k));
    return out;
}

}  // namespace
}  // namespace quorlan

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.wav>\n", argv[0]);
        return 2;
    }
    const std::vector<uint8_t> bytes = quorlan::wave_file(quorlan::click_samples());
    std::FILE* file = std::fopen(argv[1], "wb");
    if (file == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
