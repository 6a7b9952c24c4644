#pragma once
// The update information file and the values the program takes from it. The file is
// UTF-8 text that must contain "<ROOT>"; each value is the text between the first
// opening tag and the first closing tag of its name, copied unchanged. Everything here
// is pure text work on outside input: nothing reads past its input or throws.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorlan {

// The values of one successful fetch, UTF-8. Each is empty until a fetch supplies it and
// holds fewer UTF-16 units than its capacity (the capacity counts the terminator of the
// fixed buffer the value was sized for). adPage, softPage and homePage are either empty
// or web or mail addresses (is_link_address).
struct UpdateInfo {
    std::string versionText;  // compared with the program's version
    std::string messageText;  // shown in the About dialog
    std::string adPage;       // shown in the browser pane
    std::string softPage;     // the download page, opened by the notice
    std::string homePage;     // shown in the About dialog
};

constexpr std::size_t kVersionCapacity = 384;
constexpr std::size_t kMessageCapacity = 1152;
constexpr std::size_t kPageCapacity = 1024;

constexpr std::size_t kBodyBufferBytes = 204800;
constexpr std::size_t kBodyKeptBytes = kBodyBufferBytes - 8;  // the most body bytes a fetch keeps
constexpr std::size_t kTextCapacity = kBodyBufferBytes / 2;   // decoded UTF-16 units, terminator included

// The program's own version: a newer one is announced.
constexpr std::string_view kProgramVersion = "2.22";

// The body of an answer as the update file's text: the bytes up to the first NUL (the
// end of the text, as in a terminated buffer), which must be non-empty, strict UTF-8,
// shorter than kTextCapacity UTF-16 units and contain "<ROOT>". nullopt otherwise.
std::optional<std::string> decode_update_body(std::string_view body);

// Copies the text between the first "<tag>" and the first "</tag>" into target, cut to
// fewer than capacity UTF-16 units at a character boundary. A missing tag, a missing
// closing tag, or a first closing tag that comes before the end of the first opening tag
// leaves target unchanged. text must be valid UTF-8.
void xml_tag_value(std::string_view text, std::string_view tag, std::string& target, std::size_t capacity);

// The five values of an update file's text, with the pages that are not web or mail
// addresses left empty.
UpdateInfo parse_update_info(std::string_view text);

// "http://" or "https://" at the start, in any case: the addresses a fetch may ask.
bool is_web_address(std::string_view address);
// A web address or "mailto:" at the start, in any case: the addresses handed to the
// browser pane or to the system. Anything else (a file, a program, a script) is not.
bool is_link_address(std::string_view address);

// Whether versionText announces a newer program: a plain comparison of UTF-16 code
// units with kProgramVersion, so "2.3" is newer and "10.0" is not.
bool is_newer_version(std::string_view versionText);

}  // namespace quorlan
