#pragma once
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AdvertTypes.h"
#include "platform/desktop/adverts/AdvertSettings.h"

namespace tw::platform {

class PlatformListener;

/// What covers the window.
enum class AdvertScreen { None, Interstitial, RewardVideo };

/// Whether the player agreed.
enum class Answer { No, Yes };

/// The desktop's advert network, simulated on real time: what is loaded, what shows,
/// and the reports. A report is held until the frame after its cause: EndFrame makes
/// the frame's reports due and the next Advance hands them out, so none arrives
/// inside the call that caused it, whatever part of the frame made the call.
class AdvertSimulation {
public:
    /// `reachable` says whether the network can be reached; without it nothing loads.
    AdvertSimulation(AdvertSettings settings, std::function<bool()> reachable);

    void SetListener(PlatformListener* listener) { m_listener = listener; }
    void SetSettings(const AdvertSettings& settings);
    const AdvertSettings& settings() const { return m_settings; }

    /// The start of a frame of `realSeconds`: hands out the reports of earlier frames,
    /// then moves the clock on (loads finishing, a video ending).
    void Advance(double realSeconds);
    /// The end of a frame: what it caused is reported in the next.
    void EndFrame();

    // What the game asks.
    void ShowBanner(BannerEdge edge);
    void HideBanner();
    bool IsBannerVisible() const;
    bool IsInterstitialReady() const;
    void ShowInterstitial();
    bool IsVideoReady() const;
    void PlayVideo(std::string_view placement, EarnedFlag earned);
    bool HasEarnedReward(std::string_view placement) const;

    // What the player does.
    /// Closes the interstitial once its close button shows; ignored before.
    void CloseInterstitial();
    /// The video's close button: after the countdown it closes, before it asks
    /// whether to give the reward up (the countdown waits for the answer).
    void PressVideoClose();
    void AnswerVideoClose(Answer answer);
    /// A press on the advert itself.
    void Click(AdsKind kind);

    // What is drawn.
    AdvertScreen screen() const { return m_screen; }
    std::optional<BannerEdge> bannerEdge() const;
    bool interstitialCloseShown() const;
    bool askingToCloseVideo() const { return m_askingToClose; }
    double videoSecondsLeft() const;
    /// 0 when the video starts, 1 when its countdown ends.
    float videoProgress() const;
    /// Seconds since the covering advert began, for its animation.
    double screenSeconds() const { return m_screenSeconds; }
    /// Which of the house adverts shows.
    int creative() const { return m_creative; }

private:
    struct Stock {
        bool loaded = false;
        double nextLoad = 0.0;
    };
    enum class Slot { Banner, Interstitial, Video };

    Stock& StockOf(Slot slot) { return m_stock[static_cast<int>(slot)]; }
    const Stock& StockOf(Slot slot) const { return m_stock[static_cast<int>(slot)]; }
    double FillOf(Slot slot) const;
    bool IsReady(Slot slot) const;
    void Load(Slot slot);
    void Consume(Slot slot);
    void Report(std::function<void(PlatformListener&)> report);
    void CloseVideo();

    AdvertSettings m_settings;
    std::function<bool()> m_reachable;
    PlatformListener* m_listener = nullptr;
    std::vector<std::function<void(PlatformListener&)>> m_held;
    std::vector<std::function<void(PlatformListener&)>> m_due;
    Stock m_stock[3];
    std::mt19937 m_random{20261225u};
    double m_now = 0.0;
    std::optional<BannerEdge> m_bannerEdge;
    AdvertScreen m_screen = AdvertScreen::None;
    double m_screenSeconds = 0.0;
    std::string m_videoPlacement;
    bool m_askingToClose = false;
    int m_creative = 0;
    int m_interstitialShows = 0;
    int m_videoShows = 0;
    std::set<std::string, std::less<>> m_earnedRewards;
};

}  // namespace tw::platform
