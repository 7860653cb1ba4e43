/*
 * Builds a small menu of canvas, panel and button in a given World, and lets a test change it and
 * count the button's clicks. The constructor creates the objects from the top down, each as a
 * child of the one before, and keeps pointers to the panel and button in Parts. The other methods
 * work through those pointers, so the World must outlive the scene's use.
 */
#include "TapScene.h"

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace tw::test {

namespace {

RectTransform& AddRect(World& world, GameObject* parent, const char* name) {
    // A null parent makes an object with no parent transform, as the Menu needs.
    GameObject& object = world.CreateObject(name, parent ? &parent->transform() : nullptr);
    return object.AddComponent<RectTransform>();
}

}  // namespace

struct TapScene::Parts {
    explicit Parts(World& in) : world(in) {}
    World& world;
    GameObject* panel = nullptr;
    Button* play = nullptr;
    int clicks = 0;
    // Members are destroyed in reverse order, so the subscription goes first, while the count its
    // handler writes to still exists.
    Subscription counting;
};

TapScene::TapScene(World& world) : m_parts(std::make_unique<Parts>(world)) {
    GameObject& menu = AddRect(world, nullptr, "Menu").gameObject();
    menu.AddComponent<Canvas>().SetScreen({{500, 1000}, {500, 1000}});
    RectTransform& panel = AddRect(world, &menu, "Panel");
    // Anchors on opposite corners with no size delta stretch the panel over the whole canvas,
    // 500x1000.
    panel.SetAnchors({0, 0}, {1, 1});
    panel.SetSizeDelta({0, 0});
    m_parts->panel = &panel.gameObject();
    RectTransform& play = AddRect(world, m_parts->panel, "Play");
    play.SetSizeDelta({200, 100});
    play.gameObject().AddComponent<Image>();
    m_parts->play = &play.gameObject().AddComponent<Button>();
    m_parts->counting = m_parts->play->OnClick.Subscribe([parts = m_parts.get()] { ++parts->clicks; });
}

// Defaulted here and not in the header because unique_ptr needs the complete Parts to delete it.
TapScene::~TapScene() = default;

int TapScene::clicks() const { return m_parts->clicks; }

void TapScene::SetPlayInteractable(bool interactable) { m_parts->play->SetInteractable(interactable); }

void TapScene::SetPlayActive(bool active) { m_parts->play->gameObject().SetActive(active); }

void TapScene::CoverPlay() {
    // Created after Play under the same panel, and at 300x300 larger than the 200x100 button both
    // ways, so it covers the button completely.
    RectTransform& cover = AddRect(m_parts->world, m_parts->panel, "Cover");
    cover.SetSizeDelta({300, 300});
    cover.gameObject().AddComponent<Button>();
}

}  // namespace tw::test
