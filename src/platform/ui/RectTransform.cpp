#include "platform/ui/RectTransform.h"

void RectTransform::SetAnchoredPosition(Vector2 position) {
    anchoredPosition_ = position;
    ++layoutVersion_;
}
void RectTransform::SetAnchorMin(Vector2 anchor) {
    anchorMin_ = anchor;
    ++layoutVersion_;
}
void RectTransform::SetAnchorMax(Vector2 anchor) {
    anchorMax_ = anchor;
    ++layoutVersion_;
}
void RectTransform::SetSizeDelta(Vector2 size) {
    sizeDelta_ = size;
    ++layoutVersion_;
}
void RectTransform::SetPivot(Vector2 pivot) {
    pivot_ = pivot;
    ++layoutVersion_;
}
