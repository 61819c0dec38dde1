#pragma once

#include "core/HeadType.h"
#include "platform/scene/SceneSingleton.h"
#include "platform/scene/Template.h"

/// The scene's catalogue of object templates, cloned on demand.
class TemplateLibrary : public SceneLocalSingleton<TemplateLibrary> {
  public:
    /// The head template of a kind; kind A for A and for any value outside the kinds.
    const Template& GetHead(HeadType type) const;

    Template hand;
    Template kick;
    Template kick2;
    Template pan;
    Template bat;
    Template shovel;
    Template sledgeHammer;
    Template slapMoneyMessage;
    Template headExplodeMoneyMessage;
    Template upgradeMessage;
    Template headSlot;
    Template mergeFX;
    Template headTypeA;
    Template headTypeB;
    Template headTypeC;
    Template headTypeD;
    Template headTypeE;
    Template headTypeF;
    Template headTypeG;
    Template headTypeH;
    Template headTypeI;
    Template headTypeJ;
    Template headTypeK;
};
