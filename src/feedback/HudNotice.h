#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

/// A line across the top of the HUD for what the player must know about (a save that cannot
/// be written or read). Show() puts the message up for `duration` seconds of real time (a
/// paused or slowed game still takes it down); a newer message replaces the one showing.
class HudNotice : public Component {
  public:
    Ref<SceneObject> strip;  ///< authored: the notice's strip, shown only while a message is up
    Ref<Text> text;          ///< authored: its text
    float duration = 5.0f;   ///< s

    void Show(std::string message);
    bool Showing() const { return left_ > 0.0f; }
    /// The message up now, or empty.
    std::string Message() const;

  protected:
    void OnCreate() override;
    void OnFrame(float deltaTime) override;

  private:
    float left_ = 0.0f;  ///< s until the message goes
};
