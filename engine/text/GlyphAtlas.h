#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace tw::text {

/// A rectangle of atlas pixels.
struct AtlasRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

/// Where an image went: its page and its rectangle there.
struct AtlasSlot {
    int page = 0;
    AtlasRect rect;
};

/// Images of one or two channels (bytes a pixel, interleaved) packed into square pages on shelves (rows of similar
/// height), with a free pixel between neighbours so filtering never bleeds. A
/// full page is never moved or resized: the next image that does not fit opens a
/// new page, so a rectangle handed out stays valid for the atlas's life.
///
/// Each page keeps a dirty region, the bounding box of everything added since it
/// was last marked uploaded; the renderer copies only that part:
///
///   for (int page = 0; page < atlas.pageCount(); ++page) {
///       tw::text::AtlasRect region = atlas.dirtyRegion(page);
///       if (!region.empty()) UploadRows(page, region, atlas.pagePixels(page));   // GL_R8, row stride pageSize
///   }
///   atlas.MarkUploaded();
///
/// A new page starts all zero, so its texture may be created cleared.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int pageSize = 1024, int channels = 1);

    /// Copies a `width` x `height` image (top row first, `channels` bytes a pixel) into
    /// the atlas. An empty image, or one larger than a page, gets an empty rectangle.
    AtlasSlot Add(int width, int height, std::span<const uint8_t> pixels);

    int pageSize() const { return m_pageSize; }
    int channels() const { return m_channels; }
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    /// pageSize x pageSize pixels of `channels` coverage bytes, top row first.
    std::span<const uint8_t> pagePixels(int page) const { return m_pages[static_cast<size_t>(page)].pixels; }
    AtlasRect dirtyRegion(int page) const { return m_pages[static_cast<size_t>(page)].dirty; }
    void MarkUploaded();
    void MarkUploaded(int page);

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int usedWidth = 0;
    };
    struct Page {
        std::vector<uint8_t> pixels;
        std::vector<Shelf> shelves;
        int usedHeight = 0;
        AtlasRect dirty;
    };
    bool Place(Page& page, int width, int height, AtlasRect& placed);
    void AddPage();

    int m_pageSize;
    int m_channels;
    std::vector<Page> m_pages;
};

}  // namespace tw::text
