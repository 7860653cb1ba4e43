/*
 * Packs small images into square pages, in rows called shelves. Add tries the pages in order
 * through Place, adds a page when none has room, then copies the pixels in and widens that page's
 * dirty rectangle, which grows until MarkUploaded clears it. Space once given out is not reclaimed
 * here.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace tw::text {

namespace {

// Blank pixels kept at the page's edges and after each image, so neighbours never touch.
constexpr int kGap = 1;

AtlasRect Union(const AtlasRect& a, const AtlasRect& b) {
    // An empty rectangle must not count, or its zero origin would stretch the result to the page's
    // corner.
    if (a.empty()) return b;
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

}  // namespace

GlyphAtlas::GlyphAtlas(int pageSize, int channels)
    : m_pageSize(std::max(pageSize, 16)), m_channels(std::clamp(channels, 1, 4)) {}

void GlyphAtlas::AddPage() {
    Page page;
    // Zero filled, so the gaps between images stay blank.
    page.pixels.assign(
        static_cast<size_t>(m_pageSize) * static_cast<size_t>(m_pageSize) * static_cast<size_t>(m_channels), 0);
    page.usedHeight = kGap;
    m_pages.push_back(std::move(page));
}

// Returns false, with the page unchanged, when no shelf suits and no new one fits below.
bool GlyphAtlas::Place(Page& page, int width, int height, AtlasRect& placed) {
    // The lowest shelf that holds the image without wasting more than a third of its height.
    Shelf* best = nullptr;
    for (Shelf& shelf : page.shelves) {
        const bool fits = shelf.height >= height && shelf.usedWidth + width + kGap <= m_pageSize;
        // An image 10 high may use a shelf of 15 (30 >= 30) but not one of 16 (30 < 32).
        const bool snug = height * 3 >= shelf.height * 2;
        if (fits && snug && (!best || shelf.height < best->height)) best = &shelf;
    }
    if (!best) {
        if (page.usedHeight + height + kGap > m_pageSize) return false;
        page.shelves.push_back({page.usedHeight, height, kGap});
        page.usedHeight += height + kGap;
        best = &page.shelves.back();
    }
    placed = {best->usedWidth, best->y, width, height};
    best->usedWidth += width + kGap;
    return true;
}

AtlasSlot GlyphAtlas::Add(int width, int height, std::span<const uint8_t> pixels) {
    // The gap counts on both sides, so a page of 16 takes images up to 14. Bad sizes or too few
    // pixels give a default slot.
    if (width <= 0 || height <= 0 || width + 2 * kGap > m_pageSize || height + 2 * kGap > m_pageSize ||
        pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(m_channels)) {
        return {};
    }
    AtlasRect placed;
    int pageIndex = 0;
    while (pageIndex < pageCount() && !Place(m_pages[static_cast<size_t>(pageIndex)], width, height, placed)) {
        ++pageIndex;
    }
    if (pageIndex == pageCount()) {
        AddPage();
        // Cannot fail: the size check above ensures that the image fits an empty page.
        Place(m_pages.back(), width, height, placed);
    }
    Page& page = m_pages[static_cast<size_t>(pageIndex)];
    const size_t channels = static_cast<size_t>(m_channels);
    const size_t rowBytes = static_cast<size_t>(width) * channels;
    for (int row = 0; row < height; ++row) {
        std::memcpy(page.pixels.data() + (static_cast<size_t>(placed.y + row) * static_cast<size_t>(m_pageSize) +
                                          static_cast<size_t>(placed.x)) *
                                             channels,
                    pixels.data() + static_cast<size_t>(row) * rowBytes, rowBytes);
    }
    page.dirty = Union(page.dirty, placed);
    return {pageIndex, placed};
}

void GlyphAtlas::MarkUploaded() {
    for (Page& page : m_pages) page.dirty = {};
}

// `page` must be an existing page index; it is not checked.
void GlyphAtlas::MarkUploaded(int page) { m_pages[static_cast<size_t>(page)].dirty = {}; }

}  // namespace tw::text
