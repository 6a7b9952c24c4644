// libFuzzer target for the update file's text rules: any body is decoded, and any
// decoded text is parsed; neither may read past its input, and the values must keep the
// promises of UpdateInfo: under their capacities, whole UTF-8 characters, and pages that
// are empty or link addresses.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/text_codec.h"
#include "update/update_info.h"

namespace {

// Fits a buffer of capacity UTF-16 units with its terminator, and survives the round
// trip through UTF-16 unchanged (so no character was cut).
bool fits(const std::string& value, std::size_t capacity) {
    const std::u16string units = quorlan::utf8_to_utf16(value);
    return units.size() < capacity && quorlan::utf16_to_utf8(units) == value;
}

bool page_ok(const std::string& page) {
    return fits(page, quorlan::kPageCapacity) && (page.empty() || quorlan::is_link_address(page));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace quorlan;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    if (const auto text = decode_update_body(body)) {
        if (text->find("<ROOT>") == std::string::npos || utf8_to_utf16(*text).size() >= kTextCapacity)
            std::abort();
        const UpdateInfo info = parse_update_info(*text);
        if (!fits(info.versionText, kVersionCapacity) || !fits(info.messageText, kMessageCapacity) ||
            !page_ok(info.adPage) || !page_ok(info.softPage) || !page_ok(info.homePage))
            std::abort();
        (void)is_newer_version(info.versionText);
    }
    return 0;
}
