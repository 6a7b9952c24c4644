/*
 * Defines the process-wide settings; resetting stores field by field, so concurrent readers can
 * see a mix.
 */
#include "game/settings.h"

namespace quorlan {

Settings settings;
EngineSettings _5;

void reset_settings() {
    settings.bgcolor = 0x9e00;
    settings.mmShow = 1;
    settings.log2fflag = 0;
    settings.bSound = 1;
    settings.bSeq = 1;
    _5.maxSec = 10;
    _5.debuginfo = 0;
    _5.ReservedFlag = 0;
}

}  // namespace quorlan
