#pragma once

#include "core/SlapperType.h"
#include "platform/scene/Component.h"

class Slapper;
class Template;

/// Makes slappers by type from the template library's slapper templates.
class SlapperCreator : public Component {
  public:
    /// A new slapper of `type`, unparented at its template's own placement; nullptr for None,
    /// any other value outside the ladder, or a type without a template.
    Slapper* CreateSlapper(SlapperType type);
    /// The library's template of `type`; nullptr for None and values outside the ladder.
    static const Template* TemplateOf(SlapperType type);
};
