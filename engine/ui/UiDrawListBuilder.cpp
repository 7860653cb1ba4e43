/*
 * Turns the widget trees of a world into one mesh with few batches, rebuilding only the widgets
 * that changed. Build walks the roots: Scan sorts an object's components into Parts, and Visit
 * places its graphics in a layer together with their clip, taking each mesh from KeptFor. The
 * layers are then sorted, and AppendLayer reorders the pieces inside each one so that equal
 * textures and clips meet, with FindDepths keeping overlapping pieces in painting order. Most
 * containers are members reused from build to build, so the counters and resets between the steps
 * matter.
 */
#include "engine/ui/UiDrawListBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <numeric>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PictureOutline.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiResources.h"

namespace tw {

namespace {

/// The side of a screen cell in drawable pixels: a few widgets across, so a piece
/// meets only its neighbours.
constexpr float kCellSize = 64.0f;

bool TextureOrder(const UiTexture& a, const UiTexture& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    if (a.page != b.page) return a.page < b.page;
    // std::less orders pointers to unrelated objects consistently, which the plain operator does
    // not promise.
    if (a.target != b.target) return std::less<const RenderTexture*>{}(a.target, b.target);
    return a.picture < b.picture;
}

// Which clip comes first has no meaning for the picture; the order just has to be the same on
// every call, so that equal clips end up side by side.
bool ClipOrder(const Rect& a, const Rect& b) {
    const float first[4] = {a.min.x, a.min.y, a.max.x, a.max.y};
    const float second[4] = {b.min.x, b.min.y, b.max.x, b.max.y};
    return std::lexicographical_compare(std::begin(first), std::end(first), std::begin(second), std::end(second));
}

bool Overlap(const Rect& a, const Rect& b) {
    // Strict on all sides, so neighbours that share just an edge do not overlap: 0 to 64 and 64 to
    // 128 stay independent and can be drawn in one batch.
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

/// The cells `from` to `to` (inclusive) that `low`..`high` touches along one axis of
/// `count` cells; whatever lies off the screen falls in the edge cells.
void CellSpan(float low, float high, int count, int& from, int& to) {
    // A span from 70 to 200 covers cells 1 to 3, and one from -10 to 30 covers cell 0. The clamp
    // is done on floats, before the cast, so a huge coordinate cannot overflow the int.
    const float last = static_cast<float>(count - 1);
    from = static_cast<int>(std::clamp(std::floor(low / kCellSize), 0.0f, last));
    to = static_cast<int>(std::clamp(std::floor(high / kCellSize), 0.0f, last));
}

}  // namespace

const UiMesh& UiDrawListBuilder::Build(World& world, const ScreenSize& screen) {
    ++m_buildCount;
    m_rebuilt = 0;
    m_seen = 0;
    m_visitedCount = 0;
    m_layerCount = 0;
    m_drawableSize = screen.drawable;
    for (GameObject* root : world.roots()) {
        if (!root->activeSelf()) continue;
        const Parts parts = Scan(*root);
        if (!parts.canvas || !parts.canvas->enabled()) {
            // Scan has already pushed this root's graphics, so they are taken off again before the
            // next root.
            m_graphics.resize(parts.firstGraphic);
            continue;
        }
        // The canvas has to know the screen before its scale is read for the visit below.
        parts.canvas->SetScreen(screen);
        OpenLayer(parts.canvas->sortingOrder());
        Visit(*root, parts, m_layerCount - 1, 1.0f, parts.canvas->scale().pixelsPerUnit, kNoClip);
    }
    m_layerOrder.resize(m_layerCount);
    std::iota(m_layerOrder.begin(), m_layerOrder.end(), size_t{0});
    // Equal orders keep the roots' order.
    std::sort(m_layerOrder.begin(), m_layerOrder.end(), [&](size_t a, size_t b) {
        if (m_layers[a].sortingOrder != m_layers[b].sortingOrder) {
            return m_layers[a].sortingOrder < m_layers[b].sortingOrder;
        }
        // std::sort is not stable, so the index settles ties.
        return a < b;
    });
    m_frame.Clear();
    for (size_t index : m_layerOrder) AppendLayer(m_layers[index]);
    // Seen widgets are counted once each and are all in m_kept, so equal sizes mean that nothing
    // is stale and the sweep can be skipped.
    if (m_kept.size() != m_seen) {
        std::erase_if(m_kept, [&](const auto& entry) { return entry.second.seenInBuild != m_buildCount; });
    }
    // Only this build's widgets are sure to be kept still.
    m_visited.resize(m_visitedCount);
    return m_frame;
}

UiDrawListBuilder::Layer& UiDrawListBuilder::OpenLayer(int sortingOrder) {
    // Layers past the count keep their widget lists' storage from earlier builds.
    if (m_layerCount == m_layers.size()) m_layers.emplace_back();
    Layer& layer = m_layers[m_layerCount++];
    layer.sortingOrder = sortingOrder;
    layer.widgets.clear();
    return layer;
}

UiDrawListBuilder::Part UiDrawListBuilder::Classify(const Component& component) {
    // One search a component type, not one a component: this runs for every component
    // of every object every frame.
    const std::type_info* type = &typeid(component);
    // Compares the address of the exact type's info. The casts below run on the first meeting with
    // a type and also accept derived classes, such as the various kinds of Graphic.
    for (const auto& [known, part] : m_parts) {
        if (known == type) return part;
    }
    Part part = Part::Other;
    if (dynamic_cast<const Graphic*>(&component)) {
        part = Part::Graphic;
    } else if (dynamic_cast<const RectTransform*>(&component)) {
        part = Part::RectTransform;
    } else if (dynamic_cast<const CanvasGroup*>(&component)) {
        part = Part::CanvasGroup;
    } else if (dynamic_cast<const RectMask*>(&component)) {
        part = Part::RectMask;
    } else if (dynamic_cast<const Canvas*>(&component)) {
        part = Part::Canvas;
    }
    m_parts.emplace_back(type, part);
    return part;
}

UiDrawListBuilder::Parts UiDrawListBuilder::Scan(GameObject& object) {
    Parts parts;
    // m_graphics works as a stack: this object's enabled graphics are those from firstGraphic to
    // the end, until the caller cuts it back to that size. A caller that skips the object must do
    // so too.
    parts.firstGraphic = m_graphics.size();
    for (const auto& component : object.components()) {
        Component* raw = component.get();
        switch (Classify(*raw)) {
            case Part::Graphic: {
                auto* graphic = static_cast<Graphic*>(raw);
                if (graphic->enabled()) m_graphics.push_back(graphic);
                break;
            }
            case Part::RectTransform:
                // The first one on the object counts.
                if (!parts.rect) parts.rect = static_cast<const RectTransform*>(raw);
                break;
            case Part::CanvasGroup: {
                const auto* group = static_cast<const CanvasGroup*>(raw);
                // Several enabled groups on one object multiply: 0.5 and 0.5 fade it to 0.25.
                if (group->enabled()) parts.alpha *= group->alpha();
                break;
            }
            case Part::RectMask: {
                const auto* mask = static_cast<const RectMask*>(raw);
                // A disabled mask is passed over in favour of a later enabled one. For a canvas
                // the first is taken either way, and the callers look at whether it is enabled.
                if (!parts.mask && mask->enabled()) parts.mask = mask;
                break;
            }
            case Part::Canvas:
                if (!parts.canvas) parts.canvas = static_cast<Canvas*>(raw);
                break;
            case Part::Other: break;
        }
    }
    return parts;
}

void UiDrawListBuilder::Visit(GameObject& object, const Parts& parts, size_t layer, float alpha, float pixelsPerUnit,
                              const Rect& clip) {
    alpha *= parts.alpha;
    // A widget that has faded out fully never reaches KeptFor, so its mesh is dropped at the end
    // of the build and made anew when it shows again.
    if (parts.rect && alpha > 0.0f) {
        const GraphicFrame frame{parts.rect->rect(), parts.rect->localToCanvas(), pixelsPerUnit, alpha};
        for (size_t index = parts.firstGraphic; index < m_graphics.size(); ++index) {
            // Holds a pointer into m_kept until the layers are appended, so entries there must
            // stay where they are while others are added. An object's own graphics are placed
            // before its children's, which puts them behind.
            m_layers[layer].widgets.push_back({&KeptFor(*m_graphics[index], frame), clip});
        }
    }
    m_graphics.resize(parts.firstGraphic);
    // Narrows the clip for the children alone; the object's own graphics were placed above with
    // the clip it was given. Nested masks intersect, so a child never shows outside an outer one.
    const Rect childClip =
        parts.mask && parts.rect ? Intersect(clip, RectMask::PixelBounds(*parts.rect, pixelsPerUnit)) : clip;
    for (const Transform* child : object.transform().children()) {
        GameObject& next = child->gameObject();
        if (!next.activeSelf()) continue;
        const Parts childParts = Scan(next);
        size_t childLayer = layer;
        if (childParts.canvas) {
            if (!childParts.canvas->enabled()) {
                m_graphics.resize(childParts.firstGraphic);
                continue;
            }
            // A nested canvas gets a layer of its own only when it overrides the sorting. It still
            // takes the alpha, scale and clip of its parent, and siblings after it go on in the
            // parent's layer.
            if (childParts.canvas->overrideSorting()) {
                OpenLayer(childParts.canvas->sortingOrder());
                childLayer = m_layerCount - 1;
            }
        }
        Visit(next, childParts, childLayer, alpha, pixelsPerUnit, childClip);
    }
}

void UiDrawListBuilder::AppendLayer(const Layer& layer) {
    m_pieces.clear();
    m_clips.clear();
    m_layerTextures.clear();
    for (const Placed& placed : layer.widgets) {
        const Kept& widget = *placed.kept;
        for (size_t index = 0; index < widget.mesh.batches.size(); ++index) {
            const UiBatch& batch = widget.mesh.batches[index];
            // An empty batch has no vertices to take bounds from; its bounds are still inside out.
            if (batch.count == 0) continue;
            Rect bounds = widget.bounds[index];
            if (!(placed.clip == kNoClip)) {
                bounds = Intersect(bounds, placed.clip);
                // Scrolled wholly out of its mask: nothing of it would be drawn.
                if (bounds.width() <= 0.0f || bounds.height() <= 0.0f) continue;
            }
            const uint32_t texture = widget.textures[index];
            if (std::find(m_layerTextures.begin(), m_layerTextures.end(), texture) == m_layerTextures.end()) {
                m_layerTextures.push_back(texture);
            }
            // The last field numbers the pieces in painting order, before any sorting.
            m_pieces.push_back({&widget.mesh, &batch, bounds, placed.clip, texture, ClipIndex(placed.clip), 0,
                                static_cast<uint32_t>(m_pieces.size())});
        }
    }
    if (m_pieces.empty()) return;
    // Must run before the sort, because it takes a lower index to mean painted earlier.
    FindDepths();

    // Ranks that order textures and clips as their values do, so pieces sort on numbers.
    std::sort(m_layerTextures.begin(), m_layerTextures.end(),
              [&](uint32_t a, uint32_t b) { return TextureOrder(m_textures[a], m_textures[b]); });
    // Sized for the textures of all layers, but only the entries for this layer's textures are
    // written. The others may hold old ranks, which no piece of this layer looks up.
    m_textureRanks.resize(m_textures.size());
    for (size_t rank = 0; rank < m_layerTextures.size(); ++rank) {
        m_textureRanks[m_layerTextures[rank]] = static_cast<uint32_t>(rank);
    }
    m_clipOrder.resize(m_clips.size());
    std::iota(m_clipOrder.begin(), m_clipOrder.end(), 0u);
    std::sort(m_clipOrder.begin(), m_clipOrder.end(),
              [&](uint32_t a, uint32_t b) { return ClipOrder(m_clips[a], m_clips[b]); });
    m_clipRanks.resize(m_clips.size());
    for (size_t rank = 0; rank < m_clipOrder.size(); ++rank)
        m_clipRanks[m_clipOrder[rank]] = static_cast<uint32_t>(rank);

    // Brings pieces that can share a batch together. Two separate buttons, each a picture A under
    // text B, arrive as A B A B with depths 0 1 0 1; sorted they become A A B B, two batches in
    // place of four. The painting order decides last, so overlapping pieces of equal depth keep
    // their order.
    std::sort(m_pieces.begin(), m_pieces.end(), [&](const Piece& a, const Piece& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        const uint32_t textureA = m_textureRanks[a.texture];
        const uint32_t textureB = m_textureRanks[b.texture];
        if (textureA != textureB) return textureA < textureB;
        const uint32_t clipA = m_clipRanks[a.clipIndex];
        const uint32_t clipB = m_clipRanks[b.clipIndex];
        if (clipA != clipB) return clipA < clipB;
        return a.order < b.order;
    });
    // Starts empty for each layer, so a layer's first piece goes through AppendBatch.
    const Piece* previous = nullptr;
    for (const Piece& piece : m_pieces) {
        if (previous && previous->texture == piece.texture && previous->clipIndex == piece.clipIndex) {
            // The run goes on: no need to compare textures by value.
            const auto first = piece.mesh->vertices.begin() + piece.batch->first;
            m_frame.vertices.insert(m_frame.vertices.end(), first, first + piece.batch->count);
            // Grows the batch the run began with, which is still the last one in the frame and
            // ends where the new vertices were added.
            m_frame.batches.back().count += piece.batch->count;
        } else {
            m_frame.AppendBatch(*piece.mesh, *piece.batch, piece.clip);
        }
        previous = &piece;
    }
}

void UiDrawListBuilder::FindDepths() {
    // A piece's depth: past every earlier piece it overlaps, one step further when
    // their textures differ. Drawing by depth, then texture, keeps overlaps in order.
    const int columns = std::max(1, static_cast<int>(std::ceil(m_drawableSize.x / kCellSize)));
    const int rows = std::max(1, static_cast<int>(std::ceil(m_drawableSize.y / kCellSize)));
    m_cells.resize(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    for (std::vector<uint32_t>& cell : m_cells) cell.clear();
    for (uint32_t index = 0; index < m_pieces.size(); ++index) {
        Piece& piece = m_pieces[index];
        int left = 0;
        int right = 0;
        int bottom = 0;
        int top = 0;
        CellSpan(piece.bounds.min.x, piece.bounds.max.x, columns, left, right);
        CellSpan(piece.bounds.min.y, piece.bounds.max.y, rows, bottom, top);
        int depth = 0;
        for (int row = bottom; row <= top; ++row) {
            for (int column = left; column <= right; ++column) {
                // Two pieces that share several cells meet more than once, which does no harm
                // since only the maximum is kept.
                for (uint32_t other : m_cells[static_cast<size_t>(row * columns + column)]) {
                    const Piece& earlier = m_pieces[other];
                    // Below the depth already reached it cannot raise it: no need to look.
                    if (earlier.depth < depth || !Overlap(piece.bounds, earlier.bounds)) continue;
                    // Pieces alike in texture and clip may share a depth although they overlap,
                    // since the sort then falls back on painting order. A different clip forces a
                    // step just as a different texture does. Over a piece at depth 2, a matching
                    // one gets 2 and another gets 3.
                    const bool joins = earlier.texture == piece.texture && earlier.clipIndex == piece.clipIndex;
                    depth = std::max(depth, earlier.depth + (joins ? 0 : 1));
                }
            }
        }
        piece.depth = depth;
        // Entered only now that its depth is final, so a piece never meets itself and later ones
        // read a settled value.
        for (int row = bottom; row <= top; ++row) {
            for (int column = left; column <= right; ++column) {
                m_cells[static_cast<size_t>(row * columns + column)].push_back(index);
            }
        }
    }
}

void UiDrawListBuilder::TrimPictures(UiMesh& mesh) {
    // Only picture batches whose outline does not cover the whole picture gain from cutting.
    const auto cuttable = [&](const UiBatch& batch) {
        return batch.texture.kind == UiTexture::Kind::Picture && !m_resources.Outline(batch.texture.picture).whole;
    };
    // Leaves the mesh untouched when nothing can be cut, which saves copying it.
    if (std::none_of(mesh.batches.begin(), mesh.batches.end(), cuttable)) return;
    m_trimmed.Clear();
    for (const UiBatch& batch : mesh.batches) {
        m_trimmed.Use(batch.texture, batch.clip);
        if (!cuttable(batch)) {
            const auto first = mesh.vertices.begin() + batch.first;
            m_trimmed.vertices.insert(m_trimmed.vertices.end(), first, first + batch.count);
            m_trimmed.batches.back().count += batch.count;
            continue;
        }
        const PictureOutline& outline = m_resources.Outline(batch.texture.picture);
        // Cuttable batches are read as quads of four vertices in a row; the bound keeps the loop
        // from reading past the batch.
        for (uint32_t quad = batch.first; quad + 4 <= batch.first + batch.count; quad += 4) {
            const UiVertex corners[4] = {mesh.vertices[quad], mesh.vertices[quad + 1], mesh.vertices[quad + 2],
                                         mesh.vertices[quad + 3]};
            AddOutlinedQuad(m_trimmed, corners, outline);
        }
    }
    // The old mesh's storage goes to m_trimmed, where the next call clears and reuses it.
    std::swap(mesh, m_trimmed);
}

uint32_t UiDrawListBuilder::TextureIndex(const UiTexture& texture) {
    // Kept widgets store these indices across builds, so m_textures may grow but must not be
    // reordered or cleared while they live.
    const auto found = std::find(m_textures.begin(), m_textures.end(), texture);
    if (found != m_textures.end()) return static_cast<uint32_t>(found - m_textures.begin());
    m_textures.push_back(texture);
    return static_cast<uint32_t>(m_textures.size() - 1);
}

uint32_t UiDrawListBuilder::ClipIndex(const Rect& clip) {
    // These indices hold for one layer only, as AppendLayer clears the list at its start.
    const auto found = std::find(m_clips.begin(), m_clips.end(), clip);
    if (found != m_clips.end()) return static_cast<uint32_t>(found - m_clips.begin());
    m_clips.push_back(clip);
    return static_cast<uint32_t>(m_clips.size() - 1);
}

const UiDrawListBuilder::Kept& UiDrawListBuilder::KeptFor(Graphic& graphic, const GraphicFrame& frame) {
    bool made = false;
    Kept* found = nullptr;
    // Widgets mostly come in the same order as in the last build, so the entry at the same place
    // is tried before the map. Inserting one widget shifts the places of those after it, which
    // then go through the map once and match again in the next build.
    if (m_visitedCount < m_visited.size() && m_visited[m_visitedCount].first == graphic.id()) {
        found = m_visited[m_visitedCount].second;
    } else {
        auto [entry, added] = m_kept.try_emplace(graphic.id());
        found = &entry->second;
        made = added;
        if (m_visitedCount == m_visited.size()) m_visited.emplace_back();
    }
    m_visited[m_visitedCount++] = {graphic.id(), found};
    Kept& kept = *found;
    // Counts an entry once per build even if it is asked for again, because Build compares the
    // total with the size of m_kept.
    if (kept.seenInBuild != m_buildCount) ++m_seen;
    kept.seenInBuild = m_buildCount;
    // A new entry is built whatever its default values happen to equal. The frame holds the alpha
    // and the scale as well as the place, so a fading widget is rebuilt on each step of the fade.
    if (made || kept.revision != graphic.revision() || !(kept.frame == frame)) {
        kept.revision = graphic.revision();
        kept.frame = frame;
        kept.mesh.Clear();
        graphic.BuildMesh(frame, m_resources, kept.mesh);
        // Trimming can change the batches, so it comes before the bounds and texture indices,
        // which are matched to the batches by position.
        TrimPictures(kept.mesh);
        kept.bounds.clear();
        kept.textures.clear();
        for (const UiBatch& batch : kept.mesh.batches) {
            // Starts inside out, so that the first vertex sets both corners.
            Rect bounds{Vector2(1e30f), Vector2(-1e30f)};
            for (uint32_t i = batch.first; i < batch.first + batch.count; ++i) {
                bounds.min = glm::min(bounds.min, kept.mesh.vertices[i].position);
                bounds.max = glm::max(bounds.max, kept.mesh.vertices[i].position);
            }
            kept.bounds.push_back(bounds);
            kept.textures.push_back(TextureIndex(batch.texture));
        }
        ++m_rebuilt;
    }
    return kept;
}

}  // namespace tw
