#include "app/AutoPlayer.h"

#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace {

/// Salt for the bot's seed, so that its draws never line up with the game's own.
constexpr uint32_t kBotSalt = 0x9e3779b9u;

}  // namespace

AutoPlayer::AutoPlayer(uint32_t seed) : random_(seed ^ kBotSalt) {
    nextTap_ = random_.Range(0.3f, 1.0f);
    nextLook_ = random_.Range(0.25f, 0.6f);
}

void AutoPlayer::BeforeFrame(Engine& engine, float deltaTime) {
    now_ += deltaTime;
    if (now_ >= nextLook_) {
        nextLook_ = now_ + random_.Range(0.25f, 0.6f);
        Look(engine);
    }
    if (now_ >= nextTap_) {
        Tap(engine);
    }
}

bool AutoPlayer::Press(Engine& engine, const Button& button) {
    std::vector<UiElement> elements;
    CollectUi(engine, elements);
    for (const UiElement& element : elements) {
        if (ButtonFor(element) != &button || element.alpha <= 0.0f) {
            continue;
        }
        const Vector2 centre = (element.corners[0] + element.corners[2]) * 0.5f;
        const UiElement* top = TopmostAt(elements, centre);
        if (top == nullptr || ButtonFor(*top) != &button) {
            continue;  // covered where a finger would go
        }
        UiSystem& ui = UiSystem::Of(engine);
        ui.QueuePointer({PointerEvent::Kind::Down, centre});
        ui.QueuePointer({PointerEvent::Kind::Up, centre});
        return true;
    }
    return false;
}

void AutoPlayer::Tap(Engine& engine) {
    (void)engine;
    if (burstLeft_ <= 0) {
        burstLeft_ = random_.Range(4, 10);
    }
    --burstLeft_;
    nextTap_ = now_ + (burstLeft_ > 0 ? random_.Range(0.11f, 0.2f) : random_.Range(0.4f, 1.6f));
}

void AutoPlayer::Look(Engine& engine) { (void)engine; }
