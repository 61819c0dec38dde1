#include "platform/ui/TextShadow.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"

void TextShadow::Follow() {
    Text* shadow = Object().GetComponent<Text>();
    const Text* face = source.Get();
    if (shadow == nullptr || face == nullptr) {
        return;
    }
    if (shadow->GetText() != face->GetText()) {
        shadow->SetText(face->GetText());
    }
    shadow->SetFontSize(face->FontSize());
    shadow->SetAlignment(face->Alignment());
    Color c = color;
    c.a *= face->GetColor().a;
    shadow->SetColor(c);
}
