#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/ui/CanvasScale.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiMesh.h"

namespace tw {

class World;
class GameObject;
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
        int depth;
    };
    void AppendLayer(const Layer& layer);
    void Visit(GameObject& object, size_t layer, float alpha, float pixelsPerUnit, const Rect& clip);
    const Kept& KeptFor(Graphic& graphic, const GraphicFrame& frame);

    UiResources& m_resources;
    std::unordered_map<uint64_t, Kept> m_kept;
    std::vector<Layer> m_layers;
    std::vector<Piece> m_pieces;
    /// The visited object's enabled widgets, while it is visited.
    std::vector<Graphic*> m_graphics;
    UiMesh m_frame;
    uint64_t m_buildCount = 0;
    int m_rebuilt = 0;
};

}  // namespace tw
