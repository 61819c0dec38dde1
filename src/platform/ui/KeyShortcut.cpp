#include "platform/ui/KeyShortcut.h"

#include "platform/scene/Engine.h"
#include "platform/ui/UiSystem.h"

void KeyShortcut::AttachToEngine() { UiSystem::Of(GetEngine()).Add(*this); }

void KeyShortcut::DetachFromEngine() { UiSystem::Of(GetEngine()).Remove(*this); }
