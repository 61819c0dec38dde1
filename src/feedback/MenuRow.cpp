#include "feedback/MenuRow.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void MenuRow::OnClick() {
    if (action) {
        action();
    }
    Refresh();
}

void MenuRow::Refresh() {
    if (choice) {
        if (Text* state = stateText.Get()) {
            state->SetText(choice());
        }
        return;
    }
    if (!isOn) {
        return;
    }
    const bool on = isOn();
    if (Text* state = stateText.Get()) {
        state->SetText(on ? "ON" : "OFF");
    }
    if (Image* image = background.Get()) {
        image->SetColor(on ? onColor : offColor);
    }
}
