#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Slapper;

/// On a solid collider of a slapper: a contact with a live head's collider slaps it if the
/// slapper is armed, and the end of any contact with a head collider lets the head settle.
class SlapCollisionHandler : public Component {
  public:
    static constexpr const char* headTag = "Head";

    Ref<Slapper> slapper;  ///< authored: the slapper this collider belongs to

  protected:
    void OnContactBegin(Collider& other) override;
    void OnContactEnd(Collider& other) override;
};
