#include "engine/ui/UiDrawListBuilder.h"

#include <algorithm>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace tw {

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
        Visit(*root, m_layers.size() - 1, 1.0f, canvas->scale().pixelsPerUnit);
    }
    std::vector<size_t> order(m_layers.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return m_layers[a].sortingOrder < m_layers[b].sortingOrder; });
    m_frame.Clear();
    for (size_t index : order) {
        for (const UiMesh* mesh : m_layers[index].meshes) m_frame.Append(*mesh);
    }
    std::erase_if(m_kept, [&](const auto& entry) { return entry.second.seenInBuild != m_buildCount; });
    return m_frame;
}

void UiDrawListBuilder::Visit(GameObject& object, size_t layer, float alpha, float pixelsPerUnit) {
    if (!object.activeSelf()) return;
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (group->enabled()) alpha *= group->alpha();
    }
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect && alpha > 0.0f) {
        for (const auto& component : object.components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (!graphic || !graphic->enabled()) continue;
            const GraphicFrame frame{rect->rect(), rect->localToCanvas(), pixelsPerUnit, alpha};
            m_layers[layer].meshes.push_back(&MeshFor(*graphic, frame));
        }
    }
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
        Visit(next, childLayer, alpha, pixelsPerUnit);
    }
}

const UiMesh& UiDrawListBuilder::MeshFor(Graphic& graphic, const GraphicFrame& frame) {
    auto [entry, made] = m_kept.try_emplace(graphic.id());
    Kept& kept = entry->second;
    kept.seenInBuild = m_buildCount;
    if (made || kept.revision != graphic.revision() || !(kept.frame == frame)) {
        kept.revision = graphic.revision();
        kept.frame = frame;
        kept.mesh.Clear();
        graphic.BuildMesh(frame, m_resources, kept.mesh);
        ++m_rebuilt;
    }
    return kept.mesh;
}

}  // namespace tw
