#pragma once
#include "engine/core/Routine.h"
#include "game/core/ComponentRef.h"
#include "game/ui/UIWindowBase.h"

namespace tw {
class CanvasGroup;
class Text;
}  // namespace tw

namespace tw::game {

/// The loading screen: loads the game scene when it first runs, cycles a row of dots
/// meanwhile, and closes with a fade rather than at once. It lives on the kept window
/// root, so it runs on across the scene change.
class UIPreloading : public UIWindowBase {
    TW_COMPONENT(UIPreloading)

public:
    ComponentRef<CanvasGroup> m_Group;
    ComponentRef<Text> Label_Txt;
    /// Seconds of fixed steps between two steps of the dots.
    float m_Duration = 0.1f;
    int m_PointMaxNum = 3;
    /// Length of the fade-out, seconds of fixed steps.
    float m_CloseDutation = 2.0f;

    template <class Field>
    static void ListFields(Field& field) {
        UIWindowBase::ListFields(field);
        field("m_Group", &UIPreloading::m_Group);
        field("Label_Txt", &UIPreloading::Label_Txt);
        field("m_Duration", &UIPreloading::m_Duration);
        field("m_PointMaxNum", &UIPreloading::m_PointMaxNum);
        field("m_CloseDutation", &UIPreloading::m_CloseDutation);
    }

    void Start() override;
    /// Starts the fade and returns at once; the window goes when the fade ends.
    void Close() override;

    tw::Routine PreLoad();
    tw::Routine CloseAlpha();

private:
    bool m_Closing = false;
};

}  // namespace tw::game
