#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/MathTypes.h"

union SDL_Event;
class Window;

/// A screen-space rectangle in window pixels, y down (as the window's events give it).
struct OverlayRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool Contains(float px, float py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

/// Tool panels drawn over the game in the window's GL context, with immediate widgets: each
/// frame between BeginFrame and EndFrame the caller draws what it wants shown and reads what
/// changed. F1 shows and hides it. While it is shown, a press on a panel, and every key while
/// a panel takes typing, is the overlay's and never reaches the game.
class ToolOverlay {
  public:
    /// Null, with `error` set, when the widgets cannot draw in this context.
    static std::unique_ptr<ToolOverlay> Create(Window& window, std::string* error);
    ~ToolOverlay();
    ToolOverlay(const ToolOverlay&) = delete;
    ToolOverlay& operator=(const ToolOverlay&) = delete;

    bool Visible() const { return visible_; }
    void SetVisible(bool visible) {
        visible_ = visible;
        if (!visible) {
            panels_.clear();
            places_.clear();
        }
    }

    /// Sees an event before the game (the window's filter). True when it is the overlay's.
    bool TakeEvent(const SDL_Event& event);

    /// Starts the widgets of a frame (a hidden overlay needs none: it draws nothing).
    void BeginFrame();
    /// Draws the frame's widgets over what the window holds (before it is presented).
    void EndFrame();

    /// A panel at the top left of the window; false when collapsed (EndPanel all the same).
    bool BeginPanel(const std::string& title, float width, float height);
    void EndPanel();
    /// A header that opens and closes what is under it; true while open.
    bool Section(const std::string& title, bool openAtFirst = false);
    void Label(const std::string& text);
    void Label(const std::string& text, Color color);
    void Separator();
    void SameLine();
    bool Button(const std::string& label);
    /// Each edit widget changes `value` in place and answers true when an edit is finished
    /// (the slider let go, Enter pressed in a text): the moment to apply it.
    bool SliderFloat(const std::string& label, float* value, float min, float max,
                     bool logarithmic);
    bool SliderInt(const std::string& label, int* value, int min, int max);
    bool InputInt(const std::string& label, int* value);
    bool SliderVector(const std::string& label, Vector3* value, float min, float max);
    bool SliderSize(const std::string& label, Vector2* value, float min, float max);
    bool ColorEdit(const std::string& label, Color* value);
    bool Choice(const std::string& label, int* index, const std::vector<std::string>& names);
    bool InputText(const std::string& label, std::string* text);
    /// Shows `text` while the pointer rests on the last widget.
    void Tooltip(const std::string& text);

    /// Where the widget with this label was drawn in the last frame (for tests that press it
    /// as a player would); nothing if it was not drawn.
    const OverlayRect* Place(const std::string& label) const;

  private:
    ToolOverlay() = default;
    void Remember(const std::string& label);
    bool OverPanel(float x, float y) const;

    void* context_ = nullptr;  ///< the widget library's context
    Window* window_ = nullptr;
    bool visible_ = false;
    bool pressHeld_ = false;  ///< a press began on a panel: its release is ours too
    bool hasPointer_ = false;
    Vector2 pointer_{0.0f};  ///< window points, from the last mouse event
    bool leftDown_ = false;
    bool leftPressed_ = false;  ///< went down since the last frame
    std::map<std::string, OverlayRect> places_;
    std::vector<OverlayRect> panels_;     ///< drawn in the last frame
    std::vector<OverlayRect> thisFrame_;  ///< being drawn
    std::map<std::string, OverlayRect> placesThisFrame_;
};
