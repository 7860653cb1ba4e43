#pragma once
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/ui/CanvasScale.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiMesh.h"

namespace tw {

class World;
class GameObject;
class Canvas;
class Component;
class RectMask;
class RectTransform;
class UiResources;

/// Turns every canvas of a world into one frame's triangles, with no graphics
/// context: canvases by sorting order (equal orders in the order of the world's
/// roots; a nested canvas that overrides sorting takes its own), and in each the
/// widgets depth first (a parent under its children, later siblings over earlier
/// ones), every colour multiplied by the canvas groups' alpha and every widget
/// under a RectMask clipped to it (a widget wholly outside is left out). Each widget's
/// triangles are kept and built again only when its revision or frame changes.
///
/// Batching: within a canvas, a run of one texture may move earlier past pieces it
/// does not overlap, so that a grid of panels with labels on them draws as one run of
/// panels and one of glyphs. A piece never moves past one it overlaps, so what is
/// on top stays on top.
///
///   UiResources resources;
///   UiDrawListBuilder builder(resources);
///   const UiMesh& frame = builder.Build(world, {{540, 960}, {1080, 1920}});
///   // upload the glyph atlas's dirty regions, then draw frame.batches in order
class UiDrawListBuilder {
public:
    explicit UiDrawListBuilder(UiResources& resources) : m_resources(resources) {}

    /// Gives every root canvas `screen` and builds the frame.
    const UiMesh& Build(World& world, const ScreenSize& screen);
    const UiMesh& frame() const { return m_frame; }
    /// How many widgets the last Build built again (the rest were kept).
    int rebuiltCount() const { return m_rebuilt; }

private:
    struct Kept {
        uint64_t revision = 0;
        GraphicFrame frame;
        UiMesh mesh;
        /// Each batch's bounds in drawable pixels.
        std::vector<Rect> bounds;
        /// Each batch's texture as an index into m_textures.
        std::vector<uint32_t> textures;
        uint64_t seenInBuild = 0;
    };
    /// A widget's kept geometry and the masks' clip over it.
    struct Placed {
        const Kept* kept;
        Rect clip;
    };
    /// One canvas's share of the frame: widgets in drawing order.
    struct Layer {
        int sortingOrder = 0;
        std::vector<Placed> widgets;
    };
    /// A batch of one widget, placed for drawing.
    struct Piece {
        const UiMesh* mesh;
        const UiBatch* batch;
        /// What it may cover: its bounds within its clip.
        Rect bounds;
        Rect clip;
        uint32_t texture;
        /// The clip as an index into m_clips.
        uint32_t clipIndex;
        int depth;
        /// Where the widgets' order put it, so that sorting keeps that order.
        uint32_t order;
    };
    /// What one look at an object's components finds (its widgets go to m_graphics).
    struct Parts {
        size_t firstGraphic = 0;
        const RectTransform* rect = nullptr;
        const RectMask* mask = nullptr;
        Canvas* canvas = nullptr;
        float alpha = 1.0f;
    };
    enum class Part : uint8_t { Other, Graphic, RectTransform, CanvasGroup, RectMask, Canvas };

    Layer& OpenLayer(int sortingOrder);
    Parts Scan(GameObject& object);
    Part Classify(const Component& component);
    void AppendLayer(const Layer& layer);
    void FindDepths();
    void Visit(GameObject& object, const Parts& parts, size_t layer, float alpha, float pixelsPerUnit,
               const Rect& clip);
    const Kept& KeptFor(Graphic& graphic, const GraphicFrame& frame);
    /// Cuts the mesh's picture quads down to where their pictures show.
    void TrimPictures(UiMesh& mesh);
    uint32_t TextureIndex(const UiTexture& texture);
    uint32_t ClipIndex(const Rect& clip);

    UiResources& m_resources;
    std::unordered_map<uint64_t, Kept> m_kept;
    /// Layers in use this build come first; the rest keep their storage for the next.
    std::vector<Layer> m_layers;
    size_t m_layerCount = 0;
    std::vector<size_t> m_layerOrder;
    std::vector<Piece> m_pieces;
    /// Every texture a kept widget has named; pieces compare their indices.
    std::vector<UiTexture> m_textures;
    /// Each texture's place among the textures of the layer being appended.
    std::vector<uint32_t> m_textureRanks;
    std::vector<uint32_t> m_layerTextures;
    /// The distinct clips of the layer being appended, and each one's place among them.
    std::vector<Rect> m_clips;
    std::vector<uint32_t> m_clipOrder;
    std::vector<uint32_t> m_clipRanks;
    /// Screen cells of the layer being appended, each with the pieces over it, so a
    /// piece is compared only with the pieces near it.
    std::vector<std::vector<uint32_t>> m_cells;
    Vector2 m_drawableSize{0.0f};
    /// The kind of each component type met so far: a few dozen, so a list.
    std::vector<std::pair<const std::type_info*, Part>> m_parts;
    /// Last build's widgets in visiting order: the same order again finds each one's
    /// kept geometry without a look-up.
    std::vector<std::pair<uint64_t, Kept*>> m_visited;
    size_t m_visitedCount = 0;
    /// The visited object's enabled widgets, while it is visited.
    std::vector<Graphic*> m_graphics;
    UiMesh m_frame;
    /// Where TrimPictures builds a widget's mesh again; swapped with it.
    UiMesh m_trimmed;
    uint64_t m_buildCount = 0;
    size_t m_seen = 0;
    int m_rebuilt = 0;
};

}  // namespace tw
