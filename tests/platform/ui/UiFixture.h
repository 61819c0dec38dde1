#pragma once

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventRouter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

/// A canvas on a 540 x 960 screen (half the reference size) and helpers to place elements.
class UiFixture : public EngineFixture {
  protected:
    UiFixture() {
        engine.SetScreenSize(540, 960);
        canvasObject = &scene().CreateObjectWith<RectTransform>("canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
    }

    static RectTransform& Rect(SceneObject& object) {
        return static_cast<RectTransform&>(object.GetTransform());
    }

    /// An element centred at `anchored` (reference units from the parent's centre) of `size`.
    SceneObject& Element(const char* name, Vector2 anchored, Vector2 size,
                         Transform* parent = nullptr) {
        SceneObject& object = scene().CreateObjectWith<RectTransform>(
            name, parent != nullptr ? parent : &canvasObject->GetTransform());
        RectTransform& rect = Rect(object);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(anchored);
        return object;
    }

    Image& AddImage(SceneObject& object, Color color, Sprite sprite = Sprite::None) {
        Image& image = object.AddComponent<Image>();
        image.SetColor(color);
        image.SetSprite(sprite);
        return image;
    }

    /// A tap through the front end's path: queued, then handed out at the next frame.
    void TapAt(Vector2 p) {
        UiSystem::Of(engine).QueuePointer({PointerEvent::Kind::Down, p});
        UiSystem::Of(engine).QueuePointer({PointerEvent::Kind::Up, p});
        Step(1, 1.0f / 60.0f);
    }

    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};
