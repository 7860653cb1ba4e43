#pragma once
#include <chrono>

#include "engine/core/Behaviour.h"
#include "game/core/ComponentRef.h"
#include "game/progress/SkinConfig.h"

namespace tw {
class Image;
class Text;
}  // namespace tw

namespace tw::game {

/// One skin tile of the skin screen: the icon, the lock cover, the worn tick, the
/// selection outline and, for a skin on trial, a countdown badge.
class SkinItem : public tw::Behaviour {
    TW_COMPONENT(SkinItem)

public:
    ComponentRef<Image> Im_Select;
    ComponentRef<Image> Im_Use;
    ComponentRef<Image> Im_Icon;
    ComponentRef<Image> Im_Mask;
    ComponentRef<Image> Im_Unknow;
    ComponentRef<Image> Im_SelectRandom;
    ComponentRef<Text> Label_FreeTime;
    SkinConfig m_Config;
    std::chrono::system_clock::time_point m_LimitTime{};
    std::chrono::seconds m_TimeSpan{0};

    template <class Field>
    static void ListFields(Field& field) {
        field("Im_Select", &SkinItem::Im_Select);
        field("Im_Use", &SkinItem::Im_Use);
        field("Im_Icon", &SkinItem::Im_Icon);
        field("Im_Mask", &SkinItem::Im_Mask);
        field("Im_Unknow", &SkinItem::Im_Unknow);
        field("Im_SelectRandom", &SkinItem::Im_SelectRandom);
        field("Label_FreeTime", &SkinItem::Label_FreeTime);
    }

    void Init(const SkinConfig& config);
    void ButtonEvent_Click();
    /// Shows the lock cover exactly when the skin is not owned.
    void CheckLock();
    /// Counts the trial down; at zero the trial is dropped and the cover comes back.
    void UpdateTimeLimit();

    bool IsSelect() const;
    void SetIsSelect(bool shown);
    bool IsUse() const;
    void SetIsUse(bool shown);
    void SetIsLock(bool locked);
    bool IsLocked() const;
    bool IsRandomHighlighted() const;
    void SetRandomHighlight(bool shown);
    bool IsCountdownShown() const;

    void LateUpdate() override;
};

}  // namespace tw::game
