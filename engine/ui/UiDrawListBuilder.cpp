#include "engine/ui/UiDrawListBuilder.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <numeric>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace tw {

namespace {

bool TextureOrder(const UiTexture& a, const UiTexture& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    if (a.page != b.page) return a.page < b.page;
    if (a.target != b.target) return std::less<const RenderTexture*>{}(a.target, b.target);
    return a.picture < b.picture;
}

bool ClipOrder(const Rect& a, const Rect& b) {
    const float first[4] = {a.min.x, a.min.y, a.max.x, a.max.y};
    const float second[4] = {b.min.x, b.min.y, b.max.x, b.max.y};
    return std::lexicographical_compare(std::begin(first), std::end(first), std::begin(second), std::end(second));
}

}  // namespace

const UiMesh& UiDrawListBuilder::Build(World& world, const ScreenSize& screen) {
    ++m_buildCount;
    m_rebuilt = 0;
    m_layers.clear();
    for (GameObject* root : world.roots()) {
        if (!root->activeSelf()) continue;
        Canvas* canvas = root->GetComponent<Canvas>();
        if (!canvas || !canvas->enabled()) continue;
        canvas->SetScreen(screen);
        m_layers.push_back({canvas->sortingOrder(), {}});
        Visit(*root, m_layers.size() - 1, 1.0f, canvas->scale().pixelsPerUnit, kNoClip);
    }
    std::vector<size_t> order(m_layers.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return m_layers[a].sortingOrder < m_layers[b].sortingOrder; });
    m_frame.Clear();
    for (size_t index : order) AppendLayer(m_layers[index]);
    std::erase_if(m_kept, [&](const auto& entry) { return entry.second.seenInBuild != m_buildCount; });
    return m_frame;
}

void UiDrawListBuilder::Visit(GameObject& object, size_t layer, float alpha, float pixelsPerUnit, const Rect& clip) {
    if (!object.activeSelf()) return;
    // One look at each component, not one search for each kind: this runs for every
    // object every frame.
    const RectTransform* rect = nullptr;
    const RectMask* mask = nullptr;
    const size_t firstGraphic = m_graphics.size();
    for (const auto& component : object.components()) {
        Component* raw = component.get();
        if (auto* graphic = dynamic_cast<Graphic*>(raw)) {
            if (graphic->enabled()) m_graphics.push_back(graphic);
        } else if (auto* transform = dynamic_cast<const RectTransform*>(raw)) {
            if (!rect) rect = transform;
        } else if (auto* group = dynamic_cast<const CanvasGroup*>(raw)) {
            if (group->enabled()) alpha *= group->alpha();
        } else if (auto* found = dynamic_cast<const RectMask*>(raw)) {
            if (!mask && found->enabled()) mask = found;
        }
    }
    if (rect && alpha > 0.0f) {
        const GraphicFrame frame{rect->rect(), rect->localToCanvas(), pixelsPerUnit, alpha};
        for (size_t index = firstGraphic; index < m_graphics.size(); ++index) {
            m_layers[layer].widgets.push_back({&KeptFor(*m_graphics[index], frame), clip});
        }
    }
    m_graphics.resize(firstGraphic);
    const Rect childClip = mask && rect ? Intersect(clip, RectMask::PixelBounds(*rect, pixelsPerUnit)) : clip;
    for (const Transform* child : object.transform().children()) {
        GameObject& next = child->gameObject();
        size_t childLayer = layer;
        if (Canvas* canvas = next.GetComponent<Canvas>()) {
            if (!canvas->enabled()) continue;
            if (canvas->overrideSorting()) {
                m_layers.push_back({canvas->sortingOrder(), {}});
                childLayer = m_layers.size() - 1;
            }
        }
        Visit(next, childLayer, alpha, pixelsPerUnit, childClip);
    }
}

void UiDrawListBuilder::AppendLayer(const Layer& layer) {
    // A piece's depth: past every earlier piece it overlaps, one step further when
    // their textures differ. Drawing by depth, then texture, keeps overlaps in order.
    m_pieces.clear();
    for (const Placed& placed : layer.widgets) {
        const Kept& widget = *placed.kept;
        for (size_t index = 0; index < widget.mesh.batches.size(); ++index) {
            const UiBatch& batch = widget.mesh.batches[index];
            if (batch.count == 0) continue;
            Rect bounds = widget.bounds[index];
            if (!(placed.clip == kNoClip)) {
                bounds = Intersect(bounds, placed.clip);
                // Scrolled wholly out of its mask: nothing of it would be drawn.
                if (bounds.width() <= 0.0f || bounds.height() <= 0.0f) continue;
            }
            int depth = 0;
            for (const Piece& earlier : m_pieces) {
                // Below the depth already reached it cannot raise it: no need to look.
                if (earlier.depth < depth) continue;
                const bool overlaps = bounds.min.x < earlier.bounds.max.x && earlier.bounds.min.x < bounds.max.x &&
                                      bounds.min.y < earlier.bounds.max.y && earlier.bounds.min.y < bounds.max.y;
                if (!overlaps) continue;
                const bool joins = earlier.batch->texture == batch.texture && earlier.clip == placed.clip;
                depth = std::max(depth, earlier.depth + (joins ? 0 : 1));
            }
            m_pieces.push_back({&widget.mesh, &batch, bounds, placed.clip, depth});
        }
    }
    std::stable_sort(m_pieces.begin(), m_pieces.end(), [](const Piece& a, const Piece& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        if (TextureOrder(a.batch->texture, b.batch->texture)) return true;
        if (TextureOrder(b.batch->texture, a.batch->texture)) return false;
        return ClipOrder(a.clip, b.clip);
    });
    for (const Piece& piece : m_pieces) m_frame.AppendBatch(*piece.mesh, *piece.batch, piece.clip);
}

const UiDrawListBuilder::Kept& UiDrawListBuilder::KeptFor(Graphic& graphic, const GraphicFrame& frame) {
    auto [entry, made] = m_kept.try_emplace(graphic.id());
    Kept& kept = entry->second;
    kept.seenInBuild = m_buildCount;
    if (made || kept.revision != graphic.revision() || !(kept.frame == frame)) {
        kept.revision = graphic.revision();
        kept.frame = frame;
        kept.mesh.Clear();
        graphic.BuildMesh(frame, m_resources, kept.mesh);
        kept.bounds.clear();
        for (const UiBatch& batch : kept.mesh.batches) {
            Rect bounds{Vector2(1e30f), Vector2(-1e30f)};
            for (uint32_t i = batch.first; i < batch.first + batch.count; ++i) {
                bounds.min = glm::min(bounds.min, kept.mesh.vertices[i].position);
                bounds.max = glm::max(bounds.max, kept.mesh.vertices[i].position);
            }
            kept.bounds.push_back(bounds);
        }
        ++m_rebuilt;
    }
    return kept;
}

}  // namespace tw
