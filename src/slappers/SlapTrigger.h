#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Slapper;

/// On a trigger volume of a slapper: entering a head's trigger volume arms the slapper, and
/// leaving the one it entered last arms it too.
class SlapTrigger : public Component {
  public:
    static constexpr const char* headTriggerTag = "HeadTrigger";

    Ref<Slapper> slapper;  ///< authored: the slapper this volume belongs to

  protected:
    void OnTriggerBegin(Collider& other) override;
    void OnTriggerEnd(Collider& other) override;
};
