#include "feedback/PauseMenu.h"

#include "core/PlayerDataManager.h"
#include "feedback/MenuRow.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"

namespace {

constexpr std::array<const char*, 2> kResetNote = {"Level, money and upgrades start over.",
                                                   "A copy of the old save is kept."};
constexpr std::array<const char*, 2> kResetFailed = {"The old save could not be copied:",
                                                     "nothing was reset."};
constexpr const char* kFirstScene = "Main";

void SetNote(const std::array<Ref<Text>, 2>& lines, const std::array<const char*, 2>& text) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (Text* line = lines[i].Get()) {
            line->SetText(text[i]);
        }
    }
}

void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

}  // namespace

void PauseMenu::OnCreate() {
    ApplyLooks();
    Show(GetEngine().GetPauseCause());
}

void PauseMenu::OnPause(bool) { Show(GetEngine().GetPauseCause()); }

void PauseMenu::Show(PauseCause cause) {
    SetShown(pauseScreen, cause == PauseCause::Away);
    SetShown(settingsPanel, cause == PauseCause::Menu);
    SetShown(rowsCard, true);
    SetShown(confirmation, false);
    if (cause == PauseCause::Menu) {
        for (const Ref<MenuRow>& row : rows) {
            if (MenuRow* r = row.Get()) {
                r->Refresh();
            }
        }
    }
}

void PauseMenu::OpenSettings() {
    // Inside a frame the engine pauses at its end; the panel shows at once.
    GetEngine().Pause(PauseCause::Menu);
    Show(PauseCause::Menu);
}

void PauseMenu::Resume() {
    GetEngine().Resume();
    Show(PauseCause::None);
}

void PauseMenu::ToggleReducedMotion() {
    if (PlayerData* record = PlayerDataManager::PlayerData()) {
        record->reducedMotion = record->reducedMotion == 1 ? 0 : 1;
    }
    ApplyLooks();
}

void PauseMenu::ApplyLooks() {
    const PlayerData* record = PlayerDataManager::PlayerData();
    ReducedMotion looks = calmLooks;
    looks.on = record != nullptr && record->reducedMotion == 1;
    RenderRegistry::Of(GetEngine()).SetReducedMotion(looks);
}

void PauseMenu::AskReset() {
    SetNote(confirmationNote, kResetNote);
    SetShown(rowsCard, false);
    SetShown(confirmation, true);
}

void PauseMenu::CancelReset() {
    SetShown(confirmation, false);
    SetShown(rowsCard, true);
}

void PauseMenu::ConfirmReset() {
    if (!PlayerDataManager::ResetProgress()) {
        SetNote(confirmationNote, kResetFailed);
        return;
    }
    Engine& engine = GetEngine();
    engine.LoadScene(kFirstScene);
    engine.Resume();
}

void PauseMenu::Quit() { GetEngine().NotifyQuit(); }
