#include "platform/render/gl/ShelfAtlas.h"

#include <algorithm>

std::optional<ShelfAtlas::Place> ShelfAtlas::Add(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0 || width > side_ || height > side_) {
        return std::nullopt;
    }
    // Of the shelves with a free run wide enough that fit the height without wasting more than a
    // quarter of theirs, the one nearest the height; in it, the first such run.
    Shelf* best = nullptr;
    size_t bestRun = 0;
    for (Shelf& shelf : shelves_) {
        if (shelf.height < height || shelf.height * 4 > height * 5 ||
            (best != nullptr && shelf.height >= best->height)) {
            continue;
        }
        for (size_t r = 0; r < shelf.free.size(); ++r) {
            if (shelf.free[r].width >= width) {
                best = &shelf;
                bestRun = r;
                break;
            }
        }
    }
    if (best == nullptr) {
        if (top_ + height > side_) {
            return std::nullopt;
        }
        shelves_.push_back({top_, height, {{0, side_}}});
        top_ += height;
        best = &shelves_.back();
        bestRun = 0;
    }
    Run& run = best->free[bestRun];
    const Place place{run.x, best->y};
    run.x += width;
    run.width -= width;
    if (run.width == 0) {
        best->free.erase(best->free.begin() + static_cast<std::ptrdiff_t>(bestRun));
    }
    return place;
}

void ShelfAtlas::Remove(Place place, int32_t width) {
    const auto shelf = std::find_if(shelves_.begin(), shelves_.end(),
                                    [&](const Shelf& s) { return s.y == place.y; });
    if (shelf == shelves_.end() || width <= 0) {
        return;
    }
    std::vector<Run>& free = shelf->free;
    auto next = std::find_if(free.begin(), free.end(), [&](const Run& r) { return r.x > place.x; });
    Run run{place.x, width};
    if (next != free.begin() && std::prev(next)->x + std::prev(next)->width == run.x) {
        next = std::prev(next);
        run.x = next->x;
        run.width += next->width;
        next = free.erase(next);
    }
    if (next != free.end() && run.x + run.width == next->x) {
        run.width += next->width;
        next = free.erase(next);
    }
    free.insert(next, run);
    // The last shelf, once empty, gives its rows back to shelves of any height.
    while (!shelves_.empty() && shelves_.back().free.size() == 1 &&
           shelves_.back().free.front().width == side_) {
        top_ = shelves_.back().y;
        shelves_.pop_back();
    }
}
