#include "content/HudPalette.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/TextShadow.h"

void HudPalette::SetLook(const HudConfig& look) {
    look_ = look;
    for (const Entry& entry : pieces_) {
        Apply(entry);
    }
    for (const Ref<TextShadow>& shadow : shadows_) {
        if (shadow) {
            shadow->color = look_.textShadow;
        }
    }
}

void HudPalette::PaintShadow(TextShadow& shadow) {
    shadow.color = look_.textShadow;
    shadows_.emplace_back(&shadow);
}

void HudPalette::Add(Graphic& piece, Role role, float shade) {
    pieces_.push_back({&piece, role, shade});
    Apply(pieces_.back());
}

void HudPalette::Apply(const Entry& entry) const {
    if (Graphic* piece = entry.piece.Get()) {
        const Color c = look_.*entry.role;
        piece->SetColor({c.r * entry.shade, c.g * entry.shade, c.b * entry.shade, c.a});
    }
}
