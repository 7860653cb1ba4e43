/*
 * Plays the part of an advert network with a clock, a stock of one advert per kind and at most one
 * covering screen at a time. Advance moves the clock by real seconds, refills the stock and ends a
 * video that has run its length. The listener is not told at once: reports gather in m_held,
 * EndFrame moves them to m_due, and the following Advance delivers them, so the two calls must
 * take turns, once each per frame.
 */
#include "platform/desktop/adverts/AdvertSimulation.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Log.h"
#include "platform/PlatformListener.h"

namespace tw::platform {

namespace {
// The house adverts the covering screens take turns with.
constexpr int kCreativeCount = 3;
// The house adverts earn nothing; these are what a real network's impressions report,
// so the revenue hooks see believable figures.
constexpr const char* kNetworkName = "desktop-house";

AdvertImpression ImpressionOf(AdsKind kind, std::string label) {
    switch (kind) {
        case AdsKind::Banner: return {kind, 0.5, kNetworkName, "desktop-banner", std::move(label)};
        case AdsKind::Interstitial: return {kind, 6.0, kNetworkName, "desktop-interstitial", std::move(label)};
        case AdsKind::RewardVideo: return {kind, 12.0, kNetworkName, "desktop-rewarded", std::move(label)};
    }
    return {kind, 0.0, kNetworkName, "", std::move(label)};
}
}  // namespace

// `reachable` must hold a callable, since it is called without a check.
AdvertSimulation::AdvertSimulation(AdvertSettings settings, std::function<bool()> reachable)
    : m_settings(settings), m_reachable(std::move(reachable)) {
    for (Slot slot : {Slot::Banner, Slot::Interstitial, Slot::Video}) Load(slot);
}

// Throws the stock away and draws again at once under the new shares. A screen already up stays
// and follows the new times: a running video 3 seconds in ends on the next Advance if its length
// becomes 2.
void AdvertSimulation::SetSettings(const AdvertSettings& settings) {
    m_settings = settings;
    for (Slot slot : {Slot::Banner, Slot::Interstitial, Slot::Video}) {
        StockOf(slot) = {};
        Load(slot);
    }
}

double AdvertSimulation::FillOf(Slot slot) const {
    switch (slot) {
        case Slot::Banner: return m_settings.bannerFill;
        case Slot::Interstitial: return m_settings.interstitialFill;
        case Slot::Video: return m_settings.videoFill;
    }
    return 0.0;
}

// A share of 0 or 1 needs no random draw; 0.25 succeeds about one time in four. The half-second
// floor on retries keeps a zero load time with a zero share from trying on every Advance.
void AdvertSimulation::Load(Slot slot) {
    Stock& stock = StockOf(slot);
    const double fill = FillOf(slot);
    stock.loaded = fill >= 1.0 || (fill > 0.0 && std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < fill);
    // A load that found no advert tries again after the same delay.
    if (!stock.loaded) stock.nextLoad = m_now + std::max(m_settings.loadSeconds, 0.5);
}

void AdvertSimulation::Consume(Slot slot) {
    Stock& stock = StockOf(slot);
    stock.loaded = false;
    stock.nextLoad = m_now + m_settings.loadSeconds;
}

bool AdvertSimulation::IsReady(Slot slot) const { return StockOf(slot).loaded && m_reachable(); }

void AdvertSimulation::Report(std::function<void(PlatformListener&)> report) { m_held.push_back(std::move(report)); }

void AdvertSimulation::Advance(double realSeconds) {
    std::vector<std::function<void(PlatformListener&)>> due;
    // Emptied before the calls, so each report goes out once; without a listener it is dropped. A
    // listener that shows an advert from here adds to m_held, not to the list being walked.
    due.swap(m_due);
    for (const auto& report : due) {
        if (m_listener) report(*m_listener);
    }

    m_now += realSeconds;
    for (Slot slot : {Slot::Banner, Slot::Interstitial, Slot::Video}) {
        if (!StockOf(slot).loaded && m_now >= StockOf(slot).nextLoad && m_reachable()) Load(slot);
    }
    if (m_screen == AdvertScreen::None) return;
    // The question stops the video's clock, so the reward can't be earned while it is open.
    if (m_screen == AdvertScreen::RewardVideo && m_askingToClose) return;
    m_screenSeconds += realSeconds;
    if (m_screen == AdvertScreen::RewardVideo && m_screenSeconds >= m_settings.videoSeconds) {
        // Must come before CloseVideo, which looks the reward up to report it.
        m_earnedRewards.insert(m_videoPlacement);
        CloseVideo();
    }
}

void AdvertSimulation::EndFrame() {
    m_due.insert(m_due.end(), std::make_move_iterator(m_held.begin()), std::make_move_iterator(m_held.end()));
    m_held.clear();
}

void AdvertSimulation::ShowBanner(BannerEdge edge) {
    if (!IsReady(Slot::Banner)) {
        Log::Debug("adverts: no banner loaded");
        return;
    }
    // Only the first show since a hide counts as an impression; a move to another edge does not.
    // Showing a banner leaves its stock loaded.
    const bool appears = !m_bannerEdge;
    m_bannerEdge = edge;
    if (appears) {
        Report([](PlatformListener& listener) { listener.OnAdvertImpression(ImpressionOf(AdsKind::Banner, "")); });
    }
}

void AdvertSimulation::HideBanner() { m_bannerEdge.reset(); }

// The chosen edge is kept while unreachable, so the banner returns by itself afterwards.
bool AdvertSimulation::IsBannerVisible() const { return m_bannerEdge.has_value() && m_reachable(); }

std::optional<BannerEdge> AdvertSimulation::bannerEdge() const {
    return IsBannerVisible() ? m_bannerEdge : std::nullopt;
}

bool AdvertSimulation::IsInterstitialReady() const {
    return m_screen == AdvertScreen::None && IsReady(Slot::Interstitial);
}

void AdvertSimulation::ShowInterstitial() {
    if (!IsInterstitialReady()) {
        Log::Debug("adverts: no interstitial loaded");
        return;
    }
    Consume(Slot::Interstitial);
    m_screen = AdvertScreen::Interstitial;
    m_screenSeconds = 0.0;
    // Interstitials begin with the turntable, videos with the skins.
    m_creative = (2 + m_interstitialShows++) % kCreativeCount;
    Report([](PlatformListener& listener) {
        listener.OnInterstitialStarted();
        listener.OnAdvertImpression(ImpressionOf(AdsKind::Interstitial, ""));
    });
}

bool AdvertSimulation::interstitialCloseShown() const {
    return m_screen == AdvertScreen::Interstitial && m_screenSeconds >= m_settings.interstitialCloseSeconds;
}

void AdvertSimulation::CloseInterstitial() {
    if (!interstitialCloseShown()) return;
    m_screen = AdvertScreen::None;
    Report([](PlatformListener& listener) { listener.OnInterstitialStopped(); });
}

bool AdvertSimulation::IsVideoReady() const { return m_screen == AdvertScreen::None && IsReady(Slot::Video); }

// Clear forgets an earlier reward even when no video is ready to play. If the reward is kept, the
// start report says it is already earned.
void AdvertSimulation::PlayVideo(std::string_view placement, EarnedFlag earned) {
    if (earned == EarnedFlag::Clear) {
        if (const auto found = m_earnedRewards.find(placement); found != m_earnedRewards.end()) {
            m_earnedRewards.erase(found);
        }
    }
    if (!IsVideoReady()) {
        Log::Debug("adverts: no rewarded video loaded (" + std::string(placement) + ")");
        return;
    }
    Consume(Slot::Video);
    m_screen = AdvertScreen::RewardVideo;
    m_screenSeconds = 0.0;
    m_askingToClose = false;
    m_videoPlacement = placement;
    m_creative = m_videoShows++ % kCreativeCount;
    const bool earnedSoFar = HasEarnedReward(placement);
    // Copies the key because the report runs a frame later, when the caller's `placement` may be
    // gone.
    Report([key = m_videoPlacement, earnedSoFar](PlatformListener& listener) {
        listener.OnRewardVideoStarted(key, earnedSoFar);
        listener.OnAdvertImpression(ImpressionOf(AdsKind::RewardVideo, key));
    });
}

bool AdvertSimulation::HasEarnedReward(std::string_view placement) const { return m_earnedRewards.contains(placement); }

double AdvertSimulation::videoSecondsLeft() const {
    if (m_screen != AdvertScreen::RewardVideo) return 0.0;
    return std::max(0.0, m_settings.videoSeconds - m_screenSeconds);
}

float AdvertSimulation::videoProgress() const {
    // A zero length counts as full and avoids dividing by zero; 1.25 of 5 seconds gives 0.25.
    if (m_screen != AdvertScreen::RewardVideo || m_settings.videoSeconds <= 0.0) return 1.0f;
    return static_cast<float>(std::clamp(m_screenSeconds / m_settings.videoSeconds, 0.0, 1.0));
}

void AdvertSimulation::PressVideoClose() {
    if (m_screen != AdvertScreen::RewardVideo) return;
    // A reward kept from an earlier play closes the video at once; otherwise the question pauses
    // it.
    if (HasEarnedReward(m_videoPlacement)) {
        CloseVideo();
    } else {
        m_askingToClose = true;
    }
}

// Any answer but Yes lets the video go on from where it stopped.
void AdvertSimulation::AnswerVideoClose(Answer answer) {
    if (m_screen != AdvertScreen::RewardVideo || !m_askingToClose) return;
    m_askingToClose = false;
    if (answer == Answer::Yes) CloseVideo();
}

// Shared by a finished video, a close with the reward held and a Yes. `earned` is fixed here, so a
// later Clear can't change the report.
void AdvertSimulation::CloseVideo() {
    m_screen = AdvertScreen::None;
    m_askingToClose = false;
    const bool earned = HasEarnedReward(m_videoPlacement);
    Report([key = m_videoPlacement, earned](PlatformListener& listener) { listener.OnRewardVideoClosed(key, earned); });
}

// Only reports the press; the advert stays up.
void AdvertSimulation::Click(AdsKind kind) {
    Report([kind](PlatformListener& listener) { listener.OnAdvertClicked(kind); });
}

}  // namespace tw::platform
