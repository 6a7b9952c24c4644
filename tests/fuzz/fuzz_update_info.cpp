// libFuzzer target for the update file's text rules: any body is decoded, and any
// decoded text is parsed; neither may read past its input.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "update/update_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    if (const auto text = quorlan::decode_update_body(body)) {
        const quorlan::UpdateInfo info = quorlan::parse_update_info(*text);
        (void)quorlan::is_newer_version(info.versionText);
    }
    return 0;
}
