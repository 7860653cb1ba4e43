#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/core/ComponentRef.h"
#include "game/progress/ThemeConfig.h"

namespace tw {
class Button;
class Image;
class Text;
}  // namespace tw

namespace tw::game {

/// One tile of the theme screen: the theme's icon, whether it is in use, and what it
/// takes to own it (a video, or more progress).
class ThemeItem : public Behaviour {
    TW_COMPONENT(ThemeItem)

public:
    ComponentRef<Image> Im_Use;
    ComponentRef<Image> Im_Icon;
    /// The progress bar; its parent is the whole progress group.
    ComponentRef<Image> Im_Progess;
    ComponentRef<Image> Im_Video;
    ComponentRef<Image> Im_Tick;
    ComponentRef<Image> Im_Unlock;
    ComponentRef<Text> Label_Progress;
    int Index = 0;
    ThemeConfig m_Config;

    template <class Field>
    static void ListFields(Field& field) {
        field("Im_Use", &ThemeItem::Im_Use);
        field("Im_Icon", &ThemeItem::Im_Icon);
        field("Im_Progess", &ThemeItem::Im_Progess);
        field("Im_Video", &ThemeItem::Im_Video);
        field("Im_Tick", &ThemeItem::Im_Tick);
        field("Im_Unlock", &ThemeItem::Im_Unlock);
        field("Label_Progress", &ThemeItem::Label_Progress);
    }

    void Awake() override;

    bool IsUse() const;
    void SetIsUse(bool use);
    void SetIsUnlock(bool unlock);

    void Init(int index, const ThemeConfig& config);
    void ButtonEvent_Click();
    void ButtonEvent_VideoGet();

private:
    Subscription m_Clicked;
    Subscription m_VideoClicked;
};

}  // namespace tw::game
