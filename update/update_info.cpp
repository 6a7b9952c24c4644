#include "update/update_info.h"

#include <algorithm>
#include <cstdint>

#include "game/text_codec.h"

namespace quorlan {
namespace {

// Length of the well-formed UTF-8 sequence at text[i], or 0 when it is malformed
// (a stray or missing continuation byte, an overlong form, a surrogate, or a code
// point above U+10FFFF).
std::size_t sequence_at(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t len = 0;
    uint8_t low = 0x80;  // the range of the second byte, which rules out overlong forms
    uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // U+D800..U+DFFF are not characters
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() - i < len) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < len; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return len;
}

// The longest prefix of valid UTF-8 text that has at most max_units UTF-16 units.
std::string_view utf16_prefix(std::string_view text, std::size_t max_units) {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t len = std::max<std::size_t>(sequence_at(text, i), 1);
        const std::size_t width = len == 4 ? 2 : 1;
        if (units + width > max_units) break;
        units += width;
        i += len;
    }
    return text.substr(0, i);
}

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

void keep_if_link(std::string& page) {
    if (!is_link_address(page)) page.clear();
}

}  // namespace

std::optional<std::string> decode_update_body(std::string_view body) {
    body = body.substr(0, body.find('\0'));
    if (body.empty()) return std::nullopt;
    std::size_t units = 0;
    for (std::size_t i = 0; i < body.size();) {
        const std::size_t len = sequence_at(body, i);
        if (len == 0) return std::nullopt;
        units += len == 4 ? 2 : 1;
        i += len;
    }
    if (units >= kTextCapacity) return std::nullopt;
    if (body.find("<ROOT>") == std::string_view::npos) return std::nullopt;
    return std::string(body);
}

void xml_tag_value(std::string_view text, std::string_view tag, std::string& target, std::size_t capacity) {
    // Built by appending: GCC 12 warns (-Wrestrict, falsely) on "<" + std::string(tag).
    std::string open = "<";
    open.append(tag).append(">");
    std::string close = "</";
    close.append(tag).append(">");
    const std::size_t start = text.find(open);
    const std::size_t end = text.find(close);
    if (start == std::string_view::npos || end == std::string_view::npos) return;
    const std::size_t value_start = start + open.size();
    if (end < value_start) return;
    target = utf16_prefix(text.substr(value_start, end - value_start), capacity == 0 ? 0 : capacity - 1);
}

UpdateInfo parse_update_info(std::string_view text) {
    UpdateInfo info;
    xml_tag_value(text, "version", info.versionText, kVersionCapacity);
    xml_tag_value(text, "message", info.messageText, kMessageCapacity);
    xml_tag_value(text, "adpage", info.adPage, kPageCapacity);
    xml_tag_value(text, "softpage", info.softPage, kPageCapacity);
    xml_tag_value(text, "homepage", info.homePage, kPageCapacity);
    keep_if_link(info.adPage);
    keep_if_link(info.softPage);
    keep_if_link(info.homePage);
    return info;
}

bool is_web_address(std::string_view address) {
    return starts_with_nocase(address, "http://") || starts_with_nocase(address, "https://");
}

bool is_link_address(std::string_view address) {
    return is_web_address(address) || starts_with_nocase(address, "mailto:");
}

bool is_newer_version(std::string_view versionText) {
    return utf8_to_utf16(versionText) > utf8_to_utf16(kProgramVersion);
}

}  // namespace quorlan
