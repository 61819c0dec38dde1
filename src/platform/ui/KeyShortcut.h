#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Key.h"

/// Lets a key press the control on this object (an object with a RectTransform): the key is one
/// press and release at the control's centre, given to the current input router like a click,
/// so whatever covers the control takes it, and a hidden control (inactive) takes none. Of two
/// active shortcuts for one key the one activated last wins.
class KeyShortcut final : public Component {
  public:
    explicit KeyShortcut(Key key) : key_(key) {}
    Key GetKey() const { return key_; }

  protected:
    void AttachToEngine() override;
    void DetachFromEngine() override;

  private:
    Key key_;
};
