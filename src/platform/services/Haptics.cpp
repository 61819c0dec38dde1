/*
 * Reports each medium impact as one debug log line.
 */
#include "platform/services/Haptics.h"

#include "platform/core/Log.h"

void LogHaptics::ImpactMedium() { log_->Debug("haptic pulse: medium impact"); }
