#include "feedback/SaveNotice.h"

#include "feedback/HudNotice.h"
#include "platform/scene/Engine.h"
#include "platform/store/PreferenceStore.h"

void SaveNotice::OnCreate() {
    // A failure said before this level was loaded is not said again.
    failuresSeen_ = GetEngine().Store().SaveFailures();
}

void SaveNotice::OnFirstFrame() {
    // Once a run: the first level's first frame is the run's first frame.
    HudNotice* shown = notice.Get();
    if (shown != nullptr && GetEngine().Clock().frameCount <= 1 &&
        !GetEngine().Store().SetAside().empty()) {
        shown->Show(kSetAsideMessage);
    }
}

void SaveNotice::OnFrame(float) {
    const PreferenceStore& store = GetEngine().Store();
    if (store.SaveFailures() == failuresSeen_) {
        return;
    }
    failuresSeen_ = store.SaveFailures();
    HudNotice* shown = notice.Get();
    if (shown != nullptr && !store.SaveFault().empty()) {
        shown->Show(kSaveFailedPrefix + store.SaveFault());
    }
}
