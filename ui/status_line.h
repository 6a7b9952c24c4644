#pragma once
// The texts of the status line and the info line, and the language tag shown on the
// status line. Plain functions over the game state, so the texts are checked without a
// window; the main window's timers decide when to write them.

#include <QLocale>
#include <QString>

namespace quorlan {

constexpr const char* kProgramVersionText = "2.22";
constexpr const char* kIdleInfoText = "[info]turn to player ..";

// The two-letter tag for a system locale: "us" (US English), "cs" (Chinese, China),
// "ct" (Chinese, Taiwan), "hk" (Chinese, Hong Kong), "sg" (Chinese, Singapore),
// "en" (British English), "un" for any other.
QString lang_tag(const QLocale& locale);

// "TURN黑1,空闲中,freestyle,normal,cs,2.22" when idle and
// "TURN白2,计算机思考中...freestyle,normal,cs,2.22" while the worker thinks.
QString status_text(const QString& langTag);

// "[info]:computer is thinking,completed 30%" for 3 s of 10 (not capped at 100).
QString thinking_info_text(int thinkSeconds, int maxSec);

}  // namespace quorlan
