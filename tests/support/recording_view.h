/*
 * Constructing a view installs it as the message view, and its destructor sets that to null.
 * Messages then arrive through the overrides and are stored under one mutex, and tests read them
 * back as copies, so a result stays unchanged while more messages come in.
 */
#pragma once
// A message view for tests: keeps the pane as UTF-16 text with the pane's trimming
// rule, and records the info line and every box instead of showing it.

#include <mutex>
#include <string>
#include <vector>

#include "game/message_log.h"
#include "game/text_codec.h"

namespace quorlan::testing {

struct RecordedBox {
    std::string caption;
    std::string text;
};

class RecordingView : public MessageView {
  public:
    RecordingView() { set_message_view(this); }
    ~RecordingView() override { set_message_view(nullptr); }
    // A destroyed copy would unset the message view while the original was still in use.
    RecordingView(const RecordingView&) = delete;
    RecordingView& operator=(const RecordingView&) = delete;

    void append_pane(std::string_view text) override {
        std::lock_guard lock(mutex_);
        // Trimming goes by the length before the new text is added, in UTF-16 units rather than
        // UTF-8 bytes.
        pane_.erase(0, pane_trim_count(pane_.size()));
        pane_ += utf8_to_utf16(text);
    }
    void set_info_line(std::string_view text) override {
        std::lock_guard lock(mutex_);
        info_ = text;
    }
    void show_box(std::string_view caption, std::string_view text) override {
        std::lock_guard lock(mutex_);
        boxes_.push_back({std::string(caption), std::string(text)});
    }

    std::string pane() const {
        std::lock_guard lock(mutex_);
        return utf16_to_utf8(pane_);
    }
    std::u16string pane_utf16() const {
        std::lock_guard lock(mutex_);
        return pane_;
    }
    // Replaces the pane untrimmed; the next append_pane applies the trimming rule to this text.
    void set_pane_utf16(std::u16string text) {
        std::lock_guard lock(mutex_);
        pane_ = std::move(text);
    }
    std::string info() const {
        std::lock_guard lock(mutex_);
        return info_;
    }
    std::vector<RecordedBox> boxes() const {
        std::lock_guard lock(mutex_);
        return boxes_;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        pane_.clear();
        info_.clear();
        boxes_.clear();
    }

  private:
    // Mutable so that the const readers can lock it.
    mutable std::mutex mutex_;
    std::u16string pane_;
    std::string info_;
    std::vector<RecordedBox> boxes_;
};

}  // namespace quorlan::testing
