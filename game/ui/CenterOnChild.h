#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/ScrollPager.h"

namespace tw {
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
struct PointerEvent;
}  // namespace tw

namespace tw::game {

/// Pages a horizontal scroll view one grid cell at a time: once a drag ends, the cell
/// nearest the view's middle (pushed a little in the drag's direction) is chosen and
/// the content slides until that cell is centred. Sits beside the ScrollRect, whose
/// content has a GridLayoutGroup of one row; it takes the view's inertia away and lets
/// the content move freely, since it does the settling itself.
///
///   auto& pages = view.AddComponent<CenterOnChild>();
///   m_PageShown = pages.OnCenterEnter.Subscribe([this](GameObject& page) { Show(page); });
///   pages.Init();                               // once the pages are in the content
///   pages.MoveToSelect(3);                      // the third page, counted from 1
///
/// The mouse wheel over the view steps one page a notch (ScrollPager). The page is
/// chosen, and OnCenterEnter raised, before the content has moved. The
/// sliding runs on unscaled frame time, so the pages move while the game is paused.
class CenterOnChild : public tw::Component, public tw::ScrollPager {
    TW_COMPONENT(CenterOnChild)
public:
    template <class Field>
    static void ListFields(Field& field) {
        field("centerSpeed", &CenterOnChild::m_centerSpeed);
        field("centerDragOffset", &CenterOnChild::m_centerDragOffset);
    }

    /// Raised with the page that becomes the chosen one.
    Event<GameObject&> OnCenterEnter;
    /// Raised with the page chosen before, just ahead of OnCenterEnter.
    Event<GameObject&> OnCenterExit;

    /// Works out where the content must stand to centre each of its children.
    void Init();
    /// Chooses the child at `index` - 1 for pages as wide as the view, and slides to it.
    void MoveToSelect(int index);
    /// The centring position nearest `x` (the first of two as near); its child becomes
    /// the chosen page.
    float FindClosestPos(float x);
    /// Slides `pages` on from the chosen page, stopping at the first and the last.
    void StepPages(int pages) override;

    float centerSpeed() const { return m_centerSpeed; }
    void SetCenterSpeed(float speed) { m_centerSpeed = speed; }
    float centerDragOffset() const { return m_centerDragOffset; }
    void SetCenterDragOffset(float units) { m_centerDragOffset = units; }
    GameObject* centerObject() const { return m_centerObject.Get(); }
    /// The content's local x that centres each child, in child order.
    const std::vector<float>& childrenPositions() const { return m_childrenPositions; }
    float targetPosition() const { return m_targetPosition; }
    bool centering() const { return m_centering; }
    bool dragging() const { return m_isDragging; }

    /// Takes the scroll view and its content's grid; logs an error when either is missing.
    void Awake() override;
    /// Slides the content towards the chosen page unless the player is dragging.
    void Update() override;

private:
    void BeginDrag(const PointerEvent& event);
    void Drag();
    void EndDrag(const PointerEvent& event);
    float contentX() const;

    float m_centerSpeed = 9.0f;
    float m_centerDragOffset = 100.0f;

    // Found when created, never copied.
    Handle<ScrollRect> m_scrollRect;
    Handle<RectTransform> m_content;
    Handle<GridLayoutGroup> m_grid;
    Subscription m_dragBegan;
    Subscription m_dragged;
    Subscription m_dragEnded;

    // Play state.
    Handle<GameObject> m_centerObject;
    std::vector<float> m_childrenPositions;
    float m_targetPosition = 0.0f;
    bool m_centering = false;
    bool m_isDragging = false;
    Vector3 m_dragStartPosition{0.0f};
};

}  // namespace tw::game
