#include "platform/core/FaultBarrier.h"

#include <string>

#include "platform/core/FaultOwner.h"
#include "platform/core/Log.h"

namespace FaultBarrier {

void Report(Log& log, std::string_view what, const FaultOwner* owner, const char* reason) {
    std::string text(what);
    if (owner != nullptr) {
        text += " of " + owner->FaultName();
    }
    text += " threw: ";
    text += reason;
    text += "; the rest of that call is skipped and the frame goes on";
    log.Error(text);
}

}  // namespace FaultBarrier
