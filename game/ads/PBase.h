#pragma once
#include <string_view>

#include "engine/core/Behaviour.h"
#include "game/ads/AdsPosition.h"

namespace tw {
class PropertyReader;
}

namespace tw::game {

/// Written by name: "Top" or "Bottom".
void ReadField(const PropertyReader& properties, std::string_view key, AdsPosition& position);

/// Base of the level controller: forwards creation, first run and destruction to
/// overridable steps and keeps the bottom banner on screen with a check every 2 s.
class PBase : public tw::Behaviour {
public:
    /// Where ShowBanner puts the banner.
    AdsPosition mAdPos = AdsPosition::Bottom;

    template <class Field>
    static void ListFields(Field& field) {
        field("mAdPos", &PBase::mAdPos);
    }

    void Awake() final { SuperAwake(); }
    void Start() final { SuperStart(); }
    void OnDestroy() final { SuperDestroy(); }
    void LateUpdate() override;

    /// Shows the banner when none is visible.
    virtual void OnBannerShow();
    /// The banner at mAdPos, through Common::ShowBanner.
    void ShowBanner();
    void HideAds();
    void RemoveBanner();

protected:
    virtual void SuperAwake() {}
    /// Starts the repeating banner check at once.
    virtual void SuperStart();
    /// Stops every sound effect still playing.
    virtual void SuperDestroy();

    static constexpr float kBannerCheckInterval = 2.0f;
};

}  // namespace tw::game
