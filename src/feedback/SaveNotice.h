#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class HudNotice;

/// Says on the HUD what became of the player's saved progress: on the run's first frame that
/// an unreadable save was set aside, and whenever a save fails that progress cannot be saved
/// (with the reason). Play goes on either way; the next save tries again.
class SaveNotice : public Component {
  public:
    Ref<HudNotice> notice;  ///< authored: where the messages go

    static constexpr const char* kSetAsideMessage =
        "Your saved progress could not be read. A copy was kept.";
    static constexpr const char* kSaveFailedPrefix = "Progress cannot be saved: ";

  protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame(float deltaTime) override;

  private:
    int64_t failuresSeen_ = 0;  ///< the store's count of failed saves when last looked at
};
