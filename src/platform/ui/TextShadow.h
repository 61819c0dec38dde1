#pragma once

#include "platform/math/MathTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Text;

/// A dark copy of a text label, on a label of its own drawn just before it and a little below
/// and to the right, so the text reads on a sky as on a ground. It follows the source's
/// string, size, alignment and alpha every frame (a fading text fades its shadow with it).
class TextShadow : public Component {
  public:
    Ref<Text> source;         ///< the label the shadow belongs to
    Color color{0, 0, 0, 1};  ///< at the source's full alpha

  protected:
    void OnFirstFrame() override { Follow(); }
    void OnFrame(float) override { Follow(); }

  private:
    void Follow();
};
