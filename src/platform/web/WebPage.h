#pragma once

#include <cstdint>
#include <functional>

/// The page around the game: its canvas ("#canvas") drawn at the size it is shown times the
/// device pixel ratio, and the page being hidden, shown or closed.
class WebPage {
  public:
    /// Frames the canvas must keep one size before it counts as settled.
    static constexpr int32_t kSettleFrames = 5;

    /// Calls `visibility(hidden)` whenever the page is hidden or shown again, and `closing`
    /// when it is about to be closed or left (beforeunload, pagehide: it may come twice).
    WebPage(std::function<void(bool)> visibility, std::function<void()> closing);
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    /// Once a frame: gives the canvas as many pixels as it shows. The browser reports the
    /// final size a few frames late; true once it has not changed for kSettleFrames frames.
    bool FitCanvas();
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    /// The page is going away (beforeunload or pagehide): runs `closing`.
    void Closing() { closing_(); }

  private:
    std::function<void(bool)> visibility_;
    std::function<void()> closing_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t sameFrames_ = 0;
};
