/*
 * Passes presses and the wheel to the widgets through a bridge registered with the input system,
 * and turns key presses into focus moves, activation and the back event. Pointer positions arrive
 * in screen pixels with y up, while the router works in window points with y down, so the bridge
 * converts each position first. The conversion reads the screen size held by a root canvas, which
 * is why presses, wheel turns and taps match the canvases to the screen before converting. Tap
 * goes the other way and queues pixels, so its press and release take the same path as real ones.
 */
#include "engine/ui/InterfaceInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/TapTarget.h"

namespace tw {

namespace {
InterfaceInput* g_current = nullptr;

Vector2 ScreenPixels() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

/// The screen every root canvas covers; the first one's, as they are all given one.
ScreenSize CanvasScreen(const World& world) {
    for (const GameObject* root : world.roots()) {
        if (const Canvas* canvas = root->GetComponent<Canvas>()) return canvas->screen();
    }
    // With no root canvas, both sizes are equal, so the conversions only flip y.
    return {ScreenPixels(), ScreenPixels()};
}
}  // namespace

/// The input system's receiver for the whole interface, just above the play area.
class InterfaceInput::PointerBridge final : public PressReceiver {
public:
    explicit PointerBridge(InterfaceInput& owner) : m_owner(owner) {}

    bool AcceptsPress(Vector2 position) override {
        m_owner.m_focus.HideLook();
        m_owner.MatchCanvasesToScreen();
        // A press on a blocking but non-interactable group also counts as the interface's, so it
        // is accepted here although no widget hears it.
        return m_router.Press(m_owner.m_world, m_owner.ToWindowPoint(position)) == PointerRouter::Owner::Interface;
    }
    void OnBeginDrag(const PressEvent& event) override { m_router.Move(m_owner.ToWindowPoint(event.position)); }
    void OnDrag(const PressEvent& event) override { m_router.Move(m_owner.ToWindowPoint(event.position)); }
    void OnPointerUp(const PressEvent& event) override {
        m_router.Release(m_owner.m_world, m_owner.ToWindowPoint(event.position));
    }
    bool OnWheel(const WheelEvent& wheel) override {
        m_owner.MatchCanvasesToScreen();
        return m_router.Wheel(m_owner.m_world, m_owner.ToWindowPoint(wheel.position), wheel.notches) ==
               PointerRouter::Owner::Interface;
    }

private:
    InterfaceInput& m_owner;
    PointerRouter m_router;
};

InterfaceInput::InterfaceInput(World& world, InputSystem& input)
    : m_world(world), m_input(input), m_bridge(std::make_unique<PointerBridge>(*this)) {
    m_input.AddReceiver(*m_bridge, kPriority);
    g_current = this;
}

InterfaceInput::~InterfaceInput() {
    // The bridge is still alive here, as members are destroyed after this body; the input system
    // must let go of it before then.
    m_input.RemoveReceiver(*m_bridge);
    // A later instance may have replaced this one as current, and must stay so.
    if (g_current == this) g_current = nullptr;
}

InterfaceInput* InterfaceInput::Current() { return g_current; }

void InterfaceInput::MatchCanvasesToScreen() {
    const Vector2 pixels = ScreenPixels();
    for (GameObject* root : m_world.roots()) {
        Canvas* canvas = root->GetComponent<Canvas>();
        // A drawn canvas already knows the window's points, which differ from its pixels on a high-DPI screen.
        if (canvas && canvas->screen().drawable != pixels) canvas->SetScreen({pixels, pixels});
    }
}

Vector2 InterfaceInput::ToWindowPoint(const Vector2& screenPixel) const {
    const ScreenSize screen = CanvasScreen(m_world);
    const Vector2 pointsPerPixel = screen.window / screen.drawable;
    // With a drawable of 2000 x 1000 and a window of 1000 x 500, pixel (200, 900) flips to (200,
    // 100) and scales to point (100, 50).
    return Vector2{screenPixel.x, screen.drawable.y - screenPixel.y} * pointsPerPixel;
}

Vector2 InterfaceInput::ToScreenPixel(const Vector2& windowPoint) const {
    const ScreenSize screen = CanvasScreen(m_world);
    const Vector2 pixels = windowPoint * (screen.drawable / screen.window);
    return {pixels.x, screen.drawable.y - pixels.y};
}

Result<void> InterfaceInput::Tap(std::string_view path) {
    MatchCanvasesToScreen();
    const Result<Vector2> point = FindTapPoint(m_world, path);
    // A failed lookup queues nothing, so no press is left without its release.
    if (!point) return Error{point.error()};
    const Vector2 pixel = ToScreenPixel(*point);
    m_input.QueuePointer(PointerAction::Press, pixel);
    m_input.QueuePointer(PointerAction::Release, pixel);
    return {};
}

void InterfaceInput::BeginFrame(Runtime&) {
    m_focus.Refresh();
    if (m_input.GetKeyDown(KeyCode::Tab)) {
        m_focus.Step(m_world,
                     m_input.GetKey(KeyCode::Shift) ? FocusNavigator::Order::Previous : FocusNavigator::Order::Next);
    }
    static constexpr std::pair<KeyCode, FocusNavigator::Direction> kArrows[] = {
        {KeyCode::Left, FocusNavigator::Direction::Left},
        {KeyCode::Right, FocusNavigator::Direction::Right},
        {KeyCode::Up, FocusNavigator::Direction::Up},
        {KeyCode::Down, FocusNavigator::Direction::Down}};
    for (const auto& [key, direction] : kArrows) {
        // Arrows pressed in the same frame each move the focus, in table order.
        if (m_input.GetKeyDown(key)) m_focus.Move(m_world, direction);
    }
    if (m_input.GetKeyDown(KeyCode::Return) || m_input.GetKeyDown(KeyCode::Space)) m_focus.Submit();
    if (m_input.GetKeyDown(KeyCode::Escape)) OnBackPressed.Invoke();
}

}  // namespace tw
