#include "platform/scene/Component.h"

#include "platform/core/Assert.h"
#include "platform/core/TypeName.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

Component::~Component() = default;

Scene& Component::GetScene() const { return object_->GetScene(); }

Engine& Component::GetEngine() const { return object_->GetScene().GetEngine(); }

float Component::DeltaTime() const { return GetEngine().Clock().deltaTime; }

std::string Component::FaultName() const {
    return TypeName(typeid(*this)) + " on '" + object_->Name() + "'";
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // The flag is set first, so the scene's refresh sees the new state.
    GetScene().Refresh(*this, false);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The refused routine is dropped unrun, and the empty handle reports that it is not running.
    if (!object_->ActiveInScene() || dead_) {
        // Nothing would ever resume it: an inactive object's routines are ended.
        GetEngine().GetLog().Warning("routine not started: object '" + object_->Name() +
                                     "' is inactive");
        return {};
    }
    return GetEngine().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { GetEngine().Routines().Stop(handle); }

void Component::StopAllRoutines() { GetEngine().Routines().StopAllOf(this); }

void Component::InvokeAfter(std::string name, float seconds, std::function<void()> call) {
    if (dead_) {
        return;
    }
    GetEngine().Calls().Add(*this, Token(), std::move(name), seconds, std::move(call));
}

void Component::CancelInvoke(std::string_view name) { GetEngine().Calls().Cancel(this, name); }

bool Component::IsInvoking(std::string_view name) const {
    return GetEngine().Calls().Pending(this, name);
}
