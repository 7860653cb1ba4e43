#pragma once
#include <memory>

namespace tw {
class World;
}

namespace tw::test {

/// A menu canvas of 500x1000 points with a panel holding a "Play" button: the
/// widgets a tap finds, built apart from the input's side (see InterfaceDriver in
/// the interface's tests for why).
///
///   Menu/Panel/Play       a 200x100 button in the middle
///   Menu/Panel/Cover      a widget over it, once CoverPlay is called
class TapScene {
public:
    explicit TapScene(World& world);
    ~TapScene();

    int clicks() const;
    void SetPlayInteractable(bool interactable);
    void SetPlayActive(bool active);
    void CoverPlay();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

}  // namespace tw::test
