#pragma once

#include <cstdint>
#include <optional>
#include <vector>

/// Places rectangles in a square of texels, row by row ("shelves" of one height each), and
/// takes them back, so that pictures of a few heights that come and go, as text labels do,
/// can share one texture. A shelf takes rectangles up to a quarter lower than itself; a freed
/// run of a shelf is used again, and the last shelf goes once it is empty.
class ShelfAtlas {
  public:
    struct Place {
        int32_t x = 0;
        int32_t y = 0;
    };

    explicit ShelfAtlas(int32_t side) : side_(side) {}

    int32_t Side() const { return side_; }

    /// Where a `width` x `height` rectangle goes, or nothing when no shelf has room for it.
    std::optional<Place> Add(int32_t width, int32_t height);
    /// Gives back a rectangle that `Add` placed at `place` with this width.
    void Remove(Place place, int32_t width);

  private:
    struct Run {
        int32_t x = 0;
        int32_t width = 0;
    };
    struct Shelf {
        int32_t y = 0;
        int32_t height = 0;
        std::vector<Run> free;  ///< by x, none touching another
    };

    int32_t side_;
    int32_t top_ = 0;  ///< the first row below every shelf
    std::vector<Shelf> shelves_;  ///< by y
};
