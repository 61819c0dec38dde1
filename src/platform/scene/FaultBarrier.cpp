/*
 * Turns an escaped exception into one logged error; without a component, the line goes straight
 * from the call's name to the reason.
 */
#include "platform/scene/FaultBarrier.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/TypeName.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace FaultBarrier {

void Report(Log& log, std::string_view what, const Component* component, const char* reason) {
    std::string text(what);
    if (component != nullptr) {
        // Dereferencing inside typeid gives the derived type of the component, not Component.
        text += " of " + TypeName(typeid(*component)) + " on '" + component->Object().Name() + "'";
    }
    text += " threw: ";
    text += reason;
    text += "; the rest of that call is skipped and the frame goes on";
    log.Error(text);
}

}  // namespace FaultBarrier
