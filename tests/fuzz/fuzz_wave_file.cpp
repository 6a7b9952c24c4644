// libFuzzer entry for the RIFF reader: any input must parse or fail without reading past
// it, and parsed samples must lie inside it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ui/wave_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto wave = quorlan::parse_wave({data, size});
    if (wave && (wave->samples.data() < data || wave->samples.data() + wave->samples.size() > data + size)) {
        std::abort();
    }
    return 0;
}
