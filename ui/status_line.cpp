/*
 * Composes the status and info texts from a locale, the game state and the thinking time.
 * status_text mixes two sources: the turn comes from the display copy, while the activity and
 * changed words come from flags in the live state.
 */
#include "ui/status_line.h"

#include <cstdio>

#include "game/game_state.h"

namespace quorlan {

QString lang_tag(const QLocale& locale) {
    const QLocale::Language language = locale.language();
    const QLocale::Territory territory = locale.territory();
    if (language == QLocale::English) {
        if (territory == QLocale::UnitedStates) return QStringLiteral("us");
        if (territory == QLocale::UnitedKingdom) return QStringLiteral("en");
    }
    if (language == QLocale::Chinese) {
        switch (territory) {
            case QLocale::China:
                return QStringLiteral("cs");
            case QLocale::Taiwan:
                return QStringLiteral("ct");
            case QLocale::HongKong:
                return QStringLiteral("hk");
            case QLocale::Singapore:
                return QStringLiteral("sg");
            default:
                break;
        }
    }
    // English outside the two territories above and Chinese in a territory the switch does not
    // list, such as Macao, also end here.
    return QStringLiteral("un");
}

QString status_text(const QString& langTag) {
    const GameState& s = game_state;
    // The record belongs to the worker while it runs: the turn comes from the painted copy.
    const DisplayCopy painted = display_copy();
    // The number is that of the move about to be made: with no moves played it shows 1, after one
    // move 2.
    const QString turn = QStringLiteral("TURN%1%2,")
                             .arg(QString::fromUtf8(colour_name_cn(painted.sideToMove)))
                             .arg(painted.moveCount + 1);
    // Both flags must be set; either one alone still shows as idle.
    const bool thinking = s.busy != 0 && s.workerRunning != 0;
    const QString activity = thinking ? QStringLiteral("计算机思考中...") : QStringLiteral("空闲中,");
    const QString changed = s.changed != 0 ? QStringLiteral("changed") : QStringLiteral("normal");
    return turn + activity + QStringLiteral("freestyle,") + changed + ',' + langTag + ',' +
           QString::fromLatin1(kProgramVersionText);
}

QString thinking_info_text(int thinkSeconds, int maxSec) {
    // "%0.0f" as printf rounds it, over the same floating-point quotient.
    char percent[64];
    // The cast comes before the division because 3 / 10 in integers would be 0. As doubles, 3 of
    // 10 gives 30, 2 of 3 gives 67 and 12 of 10 gives 120.
    std::snprintf(percent, sizeof percent, "%0.0f", static_cast<double>(thinkSeconds) / maxSec * 100.0);
    return QStringLiteral("[info]:computer is thinking,completed %1%").arg(QString::fromLatin1(percent));
}

}  // namespace quorlan
