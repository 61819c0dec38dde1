#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace {

using UiLayoutRules = UiFixture;

// Compares x and y to a thousandth of a pixel and leaves z out.
void ExpectNear(Vector3 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(UiLayoutRules, WorldPositionsAreScreenPixels) {
    EXPECT_FLOAT_EQ(Canvas::ScaleFor(540, 960), 0.5f);
    SceneObject& centre = Element("centre", {0.0f, 0.0f}, {100.0f, 100.0f});
    ExpectNear(centre.GetTransform().Position(), {270.0f, 480.0f});
    SceneObject& off = Element("off", {200.0f, -400.0f}, {100.0f, 100.0f});
    // 270 + 200 * 0.5 = 370 and 480 - 400 * 0.5 = 280.
    ExpectNear(off.GetTransform().Position(), {370.0f, 280.0f});

    // Anchored to the top right corner, 50 units in from each side.
    SceneObject& corner = Element("corner", {0.0f, 0.0f}, {100.0f, 100.0f});
    RectTransform& rect = Rect(corner);
    rect.SetAnchorMin({1.0f, 1.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetAnchoredPosition({-50.0f, -50.0f});
    // The top right corner is (540, 960), and 50 units are 25 pixels, which gives (515, 935).
    ExpectNear(corner.GetTransform().Position(), {515.0f, 935.0f});

    // Moving the transform moves the anchored position with it.
    off.GetTransform().SetPosition({370.0f, 380.0f, 0.0f});
    // 380 is 100 pixels below the centre, which is -200 units at a scale of 0.5.
    EXPECT_NEAR(Rect(off).AnchoredPosition().y, -200.0f, 1e-3f);
}

// A listener that turns the layout to landscape on wide screens, as a HUD would.
struct Turner {
    Canvas* canvas;
    std::vector<std::pair<int32_t, int32_t>> heard;
    void OnScreen(int32_t w, int32_t h) {
        heard.emplace_back(w, h);
        canvas->SetReferenceSize(w > h ? Vector2{1920.0f, 1080.0f} : Vector2{1080.0f, 1920.0f});
    }
};

TEST_F(UiLayoutRules, TheReferenceFitsInsideEveryScreenAndALayoutMayTurnItOnAResize) {
    const struct {
        int32_t w, h;
        float scale;  ///< of the portrait reference
    } cases[] = {{540, 960, 0.5f},
                 {540, 1170, 0.5f},
                 {800, 800, 800.0f / 1920.0f},
                 {960, 540, 0.28125f},
                 {2160, 3840, 2.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Canvas::ScaleFor(c.w, c.h), c.scale) << c.w << "x" << c.h;
        const Vector2 size = Vector2{static_cast<float>(c.w), static_cast<float>(c.h)} / c.scale;
        EXPECT_GE(size.x, 1080.0f - 1e-2f);
        EXPECT_GE(size.y, 1920.0f - 1e-2f);
    }

    Turner turner{canvas, {}};
    canvas->onScreenChanged.Subscribe(&turner, &Turner::OnScreen);
    SceneObject& corner = Element("corner", {-50.0f, -50.0f}, {100.0f, 100.0f});
    Rect(corner).SetAnchorMin({1.0f, 1.0f});
    Rect(corner).SetAnchorMax({1.0f, 1.0f});
    Rect(corner).SetAnchoredPosition({-50.0f, -50.0f});
    engine.SetScreenSize(960, 540);
    Step();
    Step();  // the same screen again: not a change
    ASSERT_EQ(turner.heard.size(), 1u);
    EXPECT_EQ(turner.heard[0], std::make_pair(960, 540));
    // Turned in the same fit: the landscape reference at half scale, the corner in its place.
    EXPECT_EQ(canvas->ReferenceSize(), Vector2(1920.0f, 1080.0f));
    EXPECT_NEAR(canvas->Size().x, 1920.0f, 1e-2f);
    ExpectNear(corner.GetTransform().Position(), {935.0f, 515.0f});
    canvas->onScreenChanged.Unsubscribe(&turner, &Turner::OnScreen);
}

TEST_F(UiLayoutRules, StretchedElementsSpanTheirParentAndFollowAResize) {
    // With anchors at both sides the size delta is added to the parent's width: 0 + 1080 units.
    // The vertical anchors coincide, so the height is the delta itself, 120.
    SceneObject& bar = Element("bar", {0.0f, 0.0f}, {0.0f, 120.0f});
    RectTransform& rect = Rect(bar);
    rect.SetAnchorMin({0.0f, 1.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    EXPECT_EQ(rect.Size(), Vector2(1080.0f, 120.0f));
    ExpectNear(bar.GetTransform().Position(), {270.0f, 960.0f});
    SceneObject& child = Element("child", {0.0f, 0.0f}, {50.0f, 50.0f}, &bar.GetTransform());
    // The bar hangs from its pivot at the top edge and covers the pixels from 900 to 960, so its
    // centre is at 930.
    ExpectNear(child.GetTransform().Position(), {270.0f, 930.0f});

    engine.SetScreenSize(1080, 2340);  // a taller phone
    Step();
    const float scale = Canvas::ScaleFor(1080, 2340);
    EXPECT_NEAR(rect.Size().x, 1080.0f / scale, 1e-2f);
    ExpectNear(bar.GetTransform().Position(), {540.0f, 2340.0f});
    // The child stays at the bar's centre, half of 120 units below the top edge, now at the new
    // scale.
    ExpectNear(child.GetTransform().Position(), {540.0f, 2340.0f - 60.0f * scale});
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(0.0f, 0.0f));
}

TEST_F(UiLayoutRules, AnchoredChildrenFollowEveryResizeOfTheirParent) {
    // A panel of 400 x 200 at the centre (a 0.5 canvas scale: 200 x 100 pixels), a fill
    // stretched over its width, a knob anchored to the fill's right end and a badge anchored
    // 10 units in from the panel's top right corner.
    SceneObject& panel = Element("panel", {0.0f, 0.0f}, {400.0f, 200.0f});
    SceneObject& fill = Element("fill", {0.0f, 0.0f}, {0.0f, 20.0f}, &panel.GetTransform());
    Rect(fill).SetAnchorMin({0.0f, 0.5f});
    Rect(fill).SetAnchorMax({1.0f, 0.5f});
    SceneObject& knob = Element("knob", {0.0f, 0.0f}, {10.0f, 10.0f}, &fill.GetTransform());
    Rect(knob).SetAnchorMin({1.0f, 0.5f});
    Rect(knob).SetAnchorMax({1.0f, 0.5f});
    SceneObject& badge = Element("badge", {0.0f, 0.0f}, {20.0f, 20.0f}, &panel.GetTransform());
    Rect(badge).SetAnchorMin({1.0f, 1.0f});
    Rect(badge).SetAnchorMax({1.0f, 1.0f});
    Rect(badge).SetPivot({1.0f, 1.0f});
    Rect(badge).SetAnchoredPosition({-10.0f, -10.0f});
    // The panel's corner is 100 pixels right of and 50 above the centre; 10 units inwards take 5
    // pixels off each.
    ExpectNear(badge.GetTransform().Position(), {270.0f + 95.0f, 480.0f + 45.0f});
    ExpectNear(knob.GetTransform().Position(), {270.0f + 100.0f, 480.0f});

    // The changes add up, as the panel is not reset between them. At 600 units wide its right edge
    // is 150 pixels from the centre; with the pivot at the left the whole 300 pixels lie to the
    // right of it. Stretching then adds the 600 to the canvas width: 1680 units, or 840 pixels
    // from the screen's left edge.
    const struct {
        const char* change;
        void (*apply)(RectTransform&);
        Vector2 badge;  ///< expected pixels of the badge's pivot
        Vector2 knob;
    } cases[] = {
        {"wider",
         [](RectTransform& r) {
             r.SetSizeDelta({600.0f, 200.0f});
         },
         {270.0f + 145.0f, 480.0f + 45.0f},
         {270.0f + 150.0f, 480.0f}},
        {"pivot at the left",
         [](RectTransform& r) {
             r.SetPivot({0.0f, 0.5f});
         },
         {270.0f + 295.0f, 480.0f + 45.0f},
         {270.0f + 300.0f, 480.0f}},
        {"stretched across the canvas",
         [](RectTransform& r) {
             r.SetAnchorMin({0.0f, 0.5f});
             r.SetAnchorMax({1.0f, 0.5f});
         },
         {835.0f, 480.0f + 45.0f},
         {840.0f, 480.0f}},  // its left end at the screen's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply(Rect(panel));
        // Positions are read without a Step in between, so a change to the panel must show in its
        // children, and in the knob two levels down, at once.
        ExpectNear(badge.GetTransform().Position(), c.badge);
        ExpectNear(knob.GetTransform().Position(), c.knob);
        // Only the resulting position may move; the offset from the anchor is the caller's setting
        // and must survive the parent's resize.
        EXPECT_EQ(Rect(badge).AnchoredPosition(), Vector2(-10.0f, -10.0f));
        EXPECT_EQ(Rect(knob).AnchoredPosition(), Vector2(0.0f, 0.0f));
    }
}

TEST_F(UiLayoutRules, ContainsFollowsScaleAndRotation) {
    SceneObject& panel = Element("panel", {0.0f, 0.0f}, {200.0f, 100.0f});  // 100 x 50 pixels
    RectTransform& rect = Rect(panel);
    EXPECT_TRUE(rect.Contains({270.0f + 45.0f, 480.0f}));
    EXPECT_FALSE(rect.Contains({270.0f + 55.0f, 480.0f}));
    // A quarter turn swaps the extents: 50 pixels to each side and 25 up and down become 25 and
    // 50, so the two test points change roles.
    panel.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    EXPECT_FALSE(rect.Contains({270.0f + 45.0f, 480.0f}));
    EXPECT_TRUE(rect.Contains({270.0f, 480.0f + 45.0f}));
}

TEST_F(UiLayoutRules, ElementsAreListedInDrawingOrderWithTheirGroupsAlpha) {
    SceneObject& back = Element("back", {0.0f, 0.0f}, {400.0f, 400.0f});
    back.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Image& picture = AddImage(back, {1, 1, 1, 1});
    Text& label = back.AddComponent<Text>();  // a picture with its label on one object
    SceneObject& inner = Element("inner", {0.0f, 0.0f}, {100.0f, 100.0f}, &back.GetTransform());
    Image& innerImage = AddImage(inner, {1, 1, 1, 1});
    SceneObject& top = Element("top", {0.0f, 0.0f}, {50.0f, 50.0f});
    Image& topImage = AddImage(top, {1, 1, 1, 1});

    std::vector<UiElement> elements;
    CollectUi(engine, elements);
    ASSERT_EQ(elements.size(), 4u);
    // Order runs depth first: the graphics of one object in the order they were added, then its
    // children, then the next sibling.
    EXPECT_EQ(elements[0].graphic, &picture);
    EXPECT_EQ(elements[1].graphic, &label);
    EXPECT_EQ(elements[2].graphic, &innerImage);
    EXPECT_EQ(elements[3].graphic, &topImage);
    EXPECT_FLOAT_EQ(elements[2].alpha, 0.5f);  // under the group
    EXPECT_FLOAT_EQ(elements[3].alpha, 1.0f);
    EXPECT_EQ(TopmostAt(elements, {270.0f, 480.0f})->graphic, &topImage);

    inner.SetActive(false);
    // The vector still holds the four elements of the first call, so a size of 3 also shows that
    // CollectUi replaces the contents instead of appending.
    CollectUi(engine, elements);
    EXPECT_EQ(elements.size(), 3u);
}

class Taps : public UiFixture {
  protected:
    Taps() {
        scene().CreateObject("router").AddComponent<EventRouter>();
        // 300 x 150 units are 150 x 75 pixels, so the button reaches 75 pixels sideways and 37.5
        // up and down from (270, 480).
        SceneObject& buttonObject = Element("button", {0.0f, 0.0f}, {300.0f, 150.0f});
        AddImage(buttonObject, {0.2f, 0.6f, 1.0f, 1.0f}, Sprite::RoundedRect);
        button = &buttonObject.AddComponent<Button>();
        button->onClick.Subscribe(this, &Taps::Clicked);
    }
    void Clicked() { ++clicks; }

    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(Taps, ATapOnAButtonClicksIt) {
    TapAt({270.0f, 480.0f});
    TapAt({270.0f + 70.0f, 480.0f + 30.0f});  // near its corner, still inside
    EXPECT_EQ(clicks, 2);
    TapAt({270.0f + 80.0f, 480.0f});  // just outside
    EXPECT_EQ(clicks, 2);
}

TEST_F(Taps, APressThatSlidesOffTheButtonDoesNotClick) {
    // Press and release are handed out in the same frame, so it is the release position outside
    // the button that must prevent the click.
    UiSystem::Of(engine).QueuePointer({PointerEvent::Kind::Down, {270.0f, 480.0f}});
    UiSystem::Of(engine).QueuePointer({PointerEvent::Kind::Up, {10.0f, 10.0f}});
    Step();
    EXPECT_EQ(clicks, 0);
}

TEST_F(Taps, ACoveringElementStopsTheTapUnlessItsGroupLetsInputThrough) {
    // Created after the button, the cover is drawn above it, and its size fills the whole canvas.
    SceneObject& cover = Element("cover", {0.0f, 0.0f}, {1080.0f, 1920.0f});
    AddImage(cover, {0.0f, 0.0f, 0.0f, 0.5f});
    TapAt({270.0f, 480.0f});
    EXPECT_EQ(clicks, 0);

    CanvasGroup& group = cover.AddComponent<CanvasGroup>();
    group.SetBlocksInput(false);
    TapAt({270.0f, 480.0f});
    EXPECT_EQ(clicks, 1);

    // The group blocks again here, so the tap can get through only because the image itself no
    // longer takes part in hit testing.
    cover.GetComponent<Image>()->SetRaycastTarget(false);
    group.SetBlocksInput(true);
    TapAt({270.0f, 480.0f});
    EXPECT_EQ(clicks, 2);
}

TEST_F(Taps, NonInteractableButtonsAndGroupsDoNotClick) {
    button->SetInteractable(false);
    TapAt({270.0f, 480.0f});
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);
    // The group sits on the canvas, an ancestor of the button, so its flag has to reach down the
    // hierarchy. Each flag is set back before the next is tried.
    CanvasGroup& group = canvasObject->AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    TapAt({270.0f, 480.0f});
    EXPECT_EQ(clicks, 0);
    group.SetInteractable(true);
    TapAt({270.0f, 480.0f});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Taps, TheTapGoesToTheChildOnTopOfItsButton) {
    // A label on the button takes the tap for the button it sits on.
    SceneObject& label = Element("label", {0.0f, 0.0f}, {200.0f, 80.0f}, &button->GetTransform());
    label.AddComponent<Text>().SetText("GO");
    TapAt({270.0f, 480.0f});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Taps, OnlyTheFirstRouterServesInput) {
    EventRouter* first = EventRouter::Current(engine);
    ASSERT_NE(first, nullptr);
    SceneObject& second = scene().CreateObject("second router");
    second.AddComponent<EventRouter>();
    EXPECT_EQ(EventRouter::Current(engine), first);
    // Deactivating the first router's object hands input to the second; a single tap must then
    // still count once.
    first->Object().SetActive(false);
    EXPECT_EQ(EventRouter::Current(engine), second.GetComponent<EventRouter>());
    TapAt({270.0f, 480.0f});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
