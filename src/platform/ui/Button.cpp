/*
 * Raises the click event only while the button is interactable.
 */
#include "platform/ui/Button.h"

void Button::Click() {
    if (interactable_) {
        onClick.Raise();
    }
}
