#pragma once

#include <array>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class LiveTuning;
class Scene;
class Text;

/// A strip over the top of the HUD for the designer tuning the game live: the faults of the
/// last tuning text read, each "FILE:LINE: KEY: REASON", until a good one comes; otherwise the
/// keys that wait for the next level. Hidden when there is neither. It never takes a tap.
class TuningNotice : public Component {
  public:
    static constexpr size_t kRows = 12;

    const LiveTuning* tuning = nullptr;  ///< outlives every scene (an engine system)
    Ref<SceneObject> panel;
    std::array<Ref<Text>, kRows> rows;

  protected:
    void OnFrame(float deltaTime) override;

  private:
    int64_t shownGeneration_ = -1;
    size_t shownFaults_ = 0;
    size_t shownPending_ = 0;
};

/// Adds the notice to `scene` on behalf of `tuning`.
void BuildTuningNotice(Scene& scene, const LiveTuning& tuning);
