#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "platform/desktop/adverts/OverlayTexts.h"

namespace tw {
class GameObject;
class Image;
class Text;
}  // namespace tw

namespace tw::platform {

class AdvertSimulation;
class PlatformDialogs;

/// Draws the simulated adverts and the platform's dialogs on a canvas above every
/// window, and moves the simulation on by real time at the start of each frame, before
/// any hook; what the game or the player does during a frame is reported the next. It sits on its
/// own root object that outlives scene loads; while an advert or a dialog covers the
/// window its canvas takes every press. Object paths for taps: "AdvertOverlay/Interstitial/Btn_Close",
/// "AdvertOverlay/RewardVideo/Btn_Close", "AdvertOverlay/Dialog/Panel/Btn_Yes" and
/// ".../Btn_No".
class AdvertOverlay final : public Component {
    TW_COMPONENT(AdvertOverlay)
public:
    /// Above any sorting order the game's windows take.
    static constexpr int kSortingOrder = 30000;

    template <class Field>
    static void ListFields(Field&) {}

    /// Makes the overlay's root object in the current runtime. `leaderboardLines`
    /// gives the leaderboard's rows when it opens. The simulation and the dialogs must
    /// outlive the runtime's world.
    static AdvertOverlay& Create(AdvertSimulation& adverts, PlatformDialogs& dialogs, OverlayLanguage language,
                                 std::function<std::vector<std::string>()> leaderboardLines);

    /// Joins the frame.
    void Awake() override;
    /// Brings the drawing up to date with what the game asked for during the frame.
    void LateUpdate() override;
    /// Leaves the frame.
    void OnDestroy() override;

    /// The banner's size in window points for a window of `window` points, as the
    /// phone services size an adaptive banner.
    static Vector2 BannerSize(const Vector2& window);

private:
    /// Moves the simulation on before the frame's hooks and closes its frame after them.
    class FrameStart final : public RuntimeSystem {
    public:
        explicit FrameStart(AdvertOverlay& overlay) : m_overlay(overlay) {}
        void BeginFrame(Runtime& runtime) override;
        void EndFrame(Runtime& runtime) override;

    private:
        AdvertOverlay& m_overlay;
    };

    struct Card {
        GameObject* root = nullptr;
        Image* picture = nullptr;
        Text* headline = nullptr;
        Text* tagline = nullptr;
        GameObject* close = nullptr;
    };

    void Build();
    Card BuildCard(const std::string& name, int clickKind);
    void BuildDialog();
    void Sync();
    void ShowCreative(Card& card, int creative);
    std::string_view Say(OverlayText text) const { return TextOf(text, m_language); }

    FrameStart m_frameStart{*this};
    Runtime* m_runtime = nullptr;
    AdvertSimulation* m_adverts = nullptr;
    PlatformDialogs* m_dialogs = nullptr;
    OverlayLanguage m_language = OverlayLanguage::English;
    std::function<std::vector<std::string>()> m_leaderboardLines;
    double m_lastRealTime = 0.0;

    GameObject* m_root = nullptr;
    GameObject* m_banner = nullptr;
    Text* m_bannerText = nullptr;
    Image* m_bannerIcon = nullptr;
    Card m_interstitial;
    Card m_video;
    Image* m_videoRing = nullptr;
    Image* m_videoBar = nullptr;
    Text* m_videoSeconds = nullptr;
    GameObject* m_dialog = nullptr;
    Text* m_dialogTitle = nullptr;
    Text* m_dialogMessage = nullptr;
    GameObject* m_yes = nullptr;
    Text* m_yesText = nullptr;
    Text* m_noText = nullptr;
    int m_dialogShown = -1;
};

}  // namespace tw::platform
