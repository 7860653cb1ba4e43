/*
 * Draws the simulated adverts and the platform's dialogs as widgets on a canvas above the game.
 * Create builds all the widgets once; from then on Sync copies the state of AdvertSimulation and
 * PlatformDialogs into them, from LateUpdate and straight after a button is pressed. The widgets
 * hold no state of their own: presses go to those two objects, and the next Sync shows what came
 * of them. FrameStart, a system registered with the runtime, passes real time on to the
 * simulation. While the simulation has a banner edge, the banner's strip is kept reserved on the
 * screen.
 */
#include "platform/desktop/adverts/AdvertOverlay.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ReservedScreenArea.h"
#include "engine/ui/Text.h"
#include "platform/desktop/adverts/AdvertSimulation.h"
#include "platform/desktop/adverts/OverlayWidgets.h"
#include "platform/desktop/adverts/PlatformDialogs.h"

namespace tw::platform {

namespace {

constexpr Color kCardColor{0.96f, 0.93f, 0.86f, 1.0f};
constexpr Color kBannerColor{0.22f, 0.45f, 0.78f, 1.0f};
constexpr Color kDimColor{0.04f, 0.05f, 0.1f, 0.82f};
constexpr Color kCloseColor{0.55f, 0.58f, 0.66f, 1.0f};
constexpr Color kYesColor{0.42f, 0.85f, 0.3f, 1.0f};
constexpr Color kNoColor{0.95f, 0.5f, 0.3f, 1.0f};
constexpr Color kDialogColor{0.86f, 0.93f, 1.0f, 1.0f};
constexpr Color kInkColor{0.16f, 0.2f, 0.33f, 1.0f};

// The turntable's slices, drawn as nested radial fills.
constexpr Color kWheelColors[] = {{0.95f, 0.35f, 0.35f, 1.0f}, {0.98f, 0.75f, 0.25f, 1.0f},
                                  {0.4f, 0.8f, 0.4f, 1.0f},    {0.3f, 0.65f, 0.95f, 1.0f},
                                  {0.7f, 0.45f, 0.9f, 1.0f},   {0.98f, 0.55f, 0.75f, 1.0f}};

// One house advert. A null picture means that the turntable is drawn in its place.
struct Creative {
    const char* picture;
    OverlayText headline;
};

// The game's own house adverts.
constexpr Creative kCreatives[] = {
    {"Skins/Icons/Skin_03", OverlayText::HouseSkins},
    {"Themes/Icons/Theme_02", OverlayText::HouseThemes},
    {nullptr, OverlayText::HouseTurntable},
};

// Puts `value` in place of the first "{0}", three characters long; a pattern without one comes
// back unchanged.
std::string Replace(std::string_view pattern, const std::string& value) {
    std::string text(pattern);
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

}  // namespace

Vector2 AdvertOverlay::BannerSize(const Vector2& window) {
    // The window's height picks one of three banner heights, with 400 and 720 still in the lower
    // step. The width grows with the height and is capped at the window's: 1280 x 720 gives about
    // 647 x 50, 1920 x 1080 about 1165 x 90, and 600 x 800 gives 600 x 90.
    const float height = window.y <= 400.0f ? 32.0f : window.y <= 720.0f ? 50.0f : 90.0f;
    return {std::min(window.x, 728.0f * (height / 90.0f) * 1.6f), height};
}

AdvertOverlay& AdvertOverlay::Create(AdvertSimulation& adverts, PlatformDialogs& dialogs, OverlayLanguage language,
                                     std::function<std::vector<std::string>()> leaderboardLines) {
    World& world = Runtime::Current().world();
    GameObject& root = world.CreateObject("AdvertOverlay");
    DontDestroyOnLoad(root);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetSortingOrder(kSortingOrder);
    root.AddComponent<CanvasScaler>();
    root.AddComponent<RectTransform>();
    // The component exists before its pointers are set below, so Awake uses none of them, and
    // FrameStart and Sync put up with a null m_adverts.
    auto& overlay = root.AddComponent<AdvertOverlay>();
    // Held by pointer and not owned: both objects have to stay alive for as long as the overlay
    // does.
    overlay.m_adverts = &adverts;
    overlay.m_dialogs = &dialogs;
    overlay.m_language = language;
    overlay.m_leaderboardLines = std::move(leaderboardLines);
    overlay.m_root = &root;
    // Needs m_root and the language set above, as the fixed texts are written while building. The
    // Sync after it hides whatever has nothing to show yet.
    overlay.Build();
    overlay.Sync();
    return overlay;
}

void AdvertOverlay::Awake() {
    // Kept so that OnDestroy takes the system out of the same runtime, whichever is current by
    // then.
    m_runtime = &Runtime::Current();
    // Set before the system is registered, so that the first step does not count the time before
    // the overlay existed.
    m_lastRealTime = m_runtime->clock().realtimeSinceStartup();
    m_runtime->AddSystem(m_frameStart);
}

void AdvertOverlay::OnDestroy() {
    // The system works on this overlay's members, so it must not be run once the overlay is gone.
    if (m_runtime) m_runtime->RemoveSystem(m_frameStart);
    m_runtime = nullptr;
    // Gives the banner's strip back to the game, since no further Sync will do it.
    ReservedScreenArea::Set({});
}

void AdvertOverlay::FrameStart::BeginFrame(Runtime& runtime) {
    // The runtime's real clock has already taken this frame's time.
    const double now = runtime.clock().realtimeSinceStartup();
    // Never negative, so the simulation's time cannot run backwards.
    const double elapsed = std::max(0.0, now - m_overlay.m_lastRealTime);
    // Taken even when there is no simulation, so that a later one does not get the whole gap as a
    // single step.
    m_overlay.m_lastRealTime = now;
    if (m_overlay.m_adverts) m_overlay.m_adverts->Advance(elapsed);
}

void AdvertOverlay::FrameStart::EndFrame(Runtime&) {
    if (m_overlay.m_adverts) m_overlay.m_adverts->EndFrame();
}

void AdvertOverlay::LateUpdate() { Sync(); }

// Creates every widget the overlay will ever show and sets the texts that do not depend on state,
// such as the badges. Sync later only switches, fills and resizes them.
void AdvertOverlay::Build() {
    World& world = *m_root->world();

    m_banner = &AddWidget(world, *m_root, "Banner", {});
    auto& bannerPanel = m_banner->AddComponent<Image>();
    bannerPanel.SetPicture("UI/Panel");
    bannerPanel.SetType(Image::Type::Sliced);
    bannerPanel.SetBorder({48.0f, 48.0f, 48.0f, 48.0f});
    bannerPanel.SetBorderScale(0.5f);
    bannerPanel.SetColor(kBannerColor);
    m_banner->AddComponent<PressCatcher>().SetOnClick([this] { m_adverts->Click(AdsKind::Banner); });
    // The icon spans 0.1 to 0.9 of the banner's height and has no width yet. Sync gives it 0.8 of
    // the height as its width, which makes it square.
    m_bannerIcon =
        &AddPicture(world, *m_banner, "Icon", {{0.0f, 0.1f}, {0.0f, 0.9f}, {24.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.5f}},
                    "Skins/Icons/Skin_05");
    m_bannerText = &AddLabel(world, *m_banner, "Text", Stretched(0.0f), 40.0f);
    auto& badge = AddLabel(world, *m_banner, "Badge",
                           {{1.0f, 1.0f}, {1.0f, 1.0f}, {-12.0f, -6.0f}, {80.0f, 40.0f}, {1.0f, 1.0f}}, 26.0f);
    badge.SetText(std::string(Say(OverlayText::Advert)));

    m_interstitial = BuildCard("Interstitial", static_cast<int>(AdsKind::Interstitial));
    m_video = BuildCard("RewardVideo", static_cast<int>(AdsKind::RewardVideo));

    GameObject& ring = AddWidget(world, *m_video.root, "Countdown",
                                 {{0.0f, 1.0f}, {0.0f, 1.0f}, {70.0f, -70.0f}, {150.0f, 150.0f}, {0.0f, 1.0f}});
    auto& ringBack = ring.AddComponent<Image>();
    ringBack.SetPicture("UI/Badge");
    ringBack.SetColor({0.1f, 0.12f, 0.2f, 0.6f});
    // This fill lies over the ring's darker back and grows with the video's progress, as does the
    // bar further down.
    m_videoRing = &AddPicture(world, ring, "Fill", Stretched(0.0f), "UI/Badge");
    m_videoRing->SetType(Image::Type::Filled);
    m_videoRing->SetFillMethod(Image::FillMethod::Radial360);
    m_videoRing->SetColor({0.98f, 0.75f, 0.25f, 1.0f});
    m_videoSeconds = &AddLabel(world, ring, "Seconds", Stretched(0.0f), 50.0f);
    // Digits of equal width keep the number from shifting as it counts down.
    m_videoSeconds->SetTabularDigits(true);
    GameObject& bar = AddWidget(world, *m_video.root, "Progress",
                                {{0.08f, 0.0f}, {0.92f, 0.0f}, {0.0f, 90.0f}, {0.0f, 28.0f}, {0.5f, 0.0f}});
    auto& barBack = bar.AddComponent<Image>();
    barBack.SetPicture("");
    barBack.SetColor({0.1f, 0.12f, 0.2f, 0.35f});
    m_videoBar = &AddPicture(world, bar, "Fill", Stretched(0.0f), "");
    // The fill has to take the shape of its long, thin track.
    m_videoBar->SetPreserveAspect(false);
    m_videoBar->SetType(Image::Type::Filled);
    m_videoBar->SetFillMethod(Image::FillMethod::Horizontal);
    m_videoBar->SetColor({0.98f, 0.75f, 0.25f, 1.0f});

    BuildDialog();
}

// Builds one full-screen advert, used for both the interstitial and the reward video. Picture and
// turntable are both made here, and ShowCreative later leaves one of them visible. `clickKind` is
// an AdsKind passed as an int; it decides what a press on the card and on its close button
// reports.
AdvertOverlay::Card AdvertOverlay::BuildCard(const std::string& name, int clickKind) {
    World& world = *m_root->world();
    Card card;
    card.root = &AddWidget(world, *m_root, name, Stretched(0.0f));
    auto& dim = card.root->AddComponent<Image>();
    dim.SetPicture("");
    dim.SetColor(kDimColor);
    // The dim backdrop takes the presses that miss the card.
    card.root->AddComponent<PressCatcher>();

    GameObject& panel = AddWidget(world, *card.root, "Card", Stretched(48.0f));
    auto& panelImage = panel.AddComponent<Image>();
    panelImage.SetPicture("UI/Panel");
    panelImage.SetType(Image::Type::Sliced);
    panelImage.SetBorder({48.0f, 48.0f, 48.0f, 48.0f});
    panelImage.SetColor(kCardColor);
    const auto kind = static_cast<AdsKind>(clickKind);
    // A press on the card counts as a click on the advert, while one beside it ends at the
    // backdrop, which has no action.
    panel.AddComponent<PressCatcher>().SetOnClick([this, kind] { m_adverts->Click(kind); });

    card.picture =
        &AddPicture(world, panel, "Picture", {{0.12f, 0.4f}, {0.88f, 0.84f}, {0.0f, 0.0f}, {0.0f, 0.0f}}, "");
    GameObject& wheel =
        AddWidget(world, panel, "Wheel", {{0.5f, 0.62f}, {0.5f, 0.62f}, {0.0f, 0.0f}, {620.0f, 620.0f}});
    // Each slice is a radial fill laid over the one before and a sixth shorter: 1, 5/6, 4/6, 3/6,
    // 2/6 and 1/6. The part a slice does not cover is the sixth that stays visible of the one
    // below, so the slices have to be added from longest to shortest.
    for (size_t slice = 0; slice < std::size(kWheelColors); ++slice) {
        auto& part = AddPicture(world, wheel, "Slice" + std::to_string(slice), Stretched(0.0f), "UI/Badge");
        part.SetType(Image::Type::Filled);
        part.SetFillMethod(Image::FillMethod::Radial360);
        part.SetFillAmount(1.0f - static_cast<float>(slice) / static_cast<float>(std::size(kWheelColors)));
        part.SetColor(kWheelColors[slice]);
    }
    AddPicture(world, wheel, "Hub", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 150.0f}},
               "Awards/Icons/Diamond_Large");
    card.headline =
        &AddLabel(world, panel, "Headline", {{0.06f, 0.24f}, {0.94f, 0.38f}, {0.0f, 0.0f}, {0.0f, 0.0f}}, 84.0f);
    card.headline->SetColor(kInkColor);
    card.headline->SetOutline({1.0f, 1.0f, 1.0f, 0.6f}, 3.0f);
    card.tagline =
        &AddLabel(world, panel, "Tagline", {{0.06f, 0.12f}, {0.94f, 0.22f}, {0.0f, 0.0f}, {0.0f, 0.0f}}, 60.0f);
    card.tagline->SetText(std::string(Say(OverlayText::HouseTagline)));
    card.tagline->SetColor({0.35f, 0.4f, 0.55f, 1.0f});
    card.tagline->SetOutline({1.0f, 1.0f, 1.0f, 0.0f}, 0.0f);
    auto& badge = AddLabel(world, panel, "Badge",
                           {{0.0f, 0.0f}, {0.0f, 0.0f}, {40.0f, 140.0f}, {140.0f, 64.0f}, {0.0f, 0.0f}}, 40.0f);
    badge.SetText(std::string(Say(OverlayText::Advert)));

    const WidgetPlace closePlace{{1.0f, 1.0f}, {1.0f, 1.0f}, {-70.0f, -70.0f}, {260.0f, 120.0f}, {1.0f, 1.0f}};
    // An interstitial closes directly. For a video the simulation decides what the press does,
    // which can be to ask first; Sync then shows that question through askingToCloseVideo.
    Text& close = AddButton(world, *card.root, "Btn_Close", closePlace, kCloseColor, [this, kind] {
        if (kind == AdsKind::Interstitial) {
            m_adverts->CloseInterstitial();
        } else {
            m_adverts->PressVideoClose();
        }
        // Shows the outcome at once, without waiting for LateUpdate.
        Sync();
    });
    close.SetText(std::string(Say(OverlayText::Close)));
    // AddButton returns the label, whose parent is the button itself. That object is kept so that
    // hiding it takes away the button and its text together.
    card.close = &close.gameObject().transform().parent()->gameObject();
    return card;
}

// Builds the one panel shared by the video's question, the quit confirmation, the rating prompt
// and the leaderboard. Sync fills in the texts, and the two buttons work out at the moment of the
// press which of these they answer.
void AdvertOverlay::BuildDialog() {
    World& world = *m_root->world();
    m_dialog = &AddWidget(world, *m_root, "Dialog", Stretched(0.0f));
    auto& dim = m_dialog->AddComponent<Image>();
    dim.SetPicture("");
    dim.SetColor({0.0f, 0.0f, 0.0f, 0.55f});
    // Has no action, so a press outside the panel is taken without closing the dialog.
    m_dialog->AddComponent<PressCatcher>();
    GameObject& panel =
        AddWidget(world, *m_dialog, "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 760.0f}});
    auto& panelImage = panel.AddComponent<Image>();
    panelImage.SetPicture("UI/Panel");
    panelImage.SetType(Image::Type::Sliced);
    panelImage.SetBorder({48.0f, 48.0f, 48.0f, 48.0f});
    panelImage.SetBorderScale(1.5f);
    panelImage.SetColor(kDialogColor);
    panel.AddComponent<PressCatcher>();
    m_dialogTitle = &AddLabel(world, panel, "Title",
                              {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -60.0f}, {-80.0f, 120.0f}, {0.5f, 1.0f}}, 80.0f);
    // Lets a long title shrink from 80 down to 44 to fit its place.
    m_dialogTitle->SetBestFit(44.0f, 80.0f);
    m_dialogMessage =
        &AddLabel(world, panel, "Message", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 30.0f}, {-100.0f, -380.0f}}, 54.0f);
    m_dialogMessage->SetColor(kInkColor);
    m_dialogMessage->SetOutline({1.0f, 1.0f, 1.0f, 0.0f}, 0.0f);
    Text& yes =
        AddButton(world, panel, "Btn_Yes",
                  {{0.5f, 0.0f}, {0.5f, 0.0f}, {-200.0f, 70.0f}, {340.0f, 140.0f}, {0.5f, 0.0f}}, kYesColor, [this] {
                      // The video's question is tested first because Sync shows it over the
                      // platform's own dialogs. Both tests must keep the same order, or the button
                      // would answer a dialog the player cannot see.
                      if (m_adverts->askingToCloseVideo()) {
                          m_adverts->AnswerVideoClose(Answer::Yes);
                      } else if (m_dialogs->dialog() == PlatformDialogs::Dialog::Quit) {
                          m_dialogs->AnswerQuit(Answer::Yes);
                      } else if (m_dialogs->dialog() == PlatformDialogs::Dialog::Rating) {
                          m_dialogs->AnswerRating(Answer::Yes);
                      }
                      Sync();
                  });
    m_yesText = &yes;
    m_yes = &yes.gameObject().transform().parent()->gameObject();
    Text& no =
        AddButton(world, panel, "Btn_No", {{0.5f, 0.0f}, {0.5f, 0.0f}, {200.0f, 70.0f}, {340.0f, 140.0f}, {0.5f, 0.0f}},
                  kNoColor, [this] {
                      if (m_adverts->askingToCloseVideo()) {
                          m_adverts->AnswerVideoClose(Answer::No);
                      } else if (m_dialogs->dialog() == PlatformDialogs::Dialog::Quit) {
                          m_dialogs->AnswerQuit(Answer::No);
                      } else if (m_dialogs->dialog() == PlatformDialogs::Dialog::Rating) {
                          m_dialogs->AnswerRating(Answer::No);
                      } else {
                          // The leaderboard ends up here: it asks nothing, and this button is its
                          // Close.
                          m_dialogs->Close();
                      }
                      Sync();
                  });
    m_noText = &no;
}

void AdvertOverlay::ShowCreative(Card& card, int creative) {
    // The remainder lets the simulation count its adverts upwards without knowing how many there
    // are: number 4 of three shows index 1, the themes.
    const Creative& shown = kCreatives[creative % static_cast<int>(std::size(kCreatives))];
    card.picture->gameObject().SetActive(shown.picture != nullptr);
    if (shown.picture) card.picture->SetPicture(shown.picture);
    // The card keeps no pointer to the turntable, so it is looked up by name beside the headline.
    // The name has to match the one in BuildCard; if it is not found, the turntable is left as it
    // is.
    if (Transform* wheel = card.headline->gameObject().transform().parent()->Find("Wheel")) {
        wheel->gameObject().SetActive(shown.picture == nullptr);
    }
    card.headline->SetText(std::string(Say(shown.headline)));
}

// Brings all widgets in line with the current state. It may run several times in a frame, as it
// only reads the simulation and the dialogs and sets the widgets from them.
void AdvertOverlay::Sync() {
    if (!m_adverts || !m_root) return;
    const Vector2 window{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // BannerSize is in window points and the widgets are in canvas units; this factor converts
    // between them.
    const float pointsPerUnit = m_root->GetComponent<Canvas>()->scale().pointsPerUnit;

    const std::optional<BannerEdge> edge = m_adverts->bannerEdge();
    // A covering advert hides the banner, as on the phones, but its strip stays kept.
    m_banner->SetActive(edge.has_value() && m_adverts->screen() == AdvertScreen::None);
    ReservedScreenArea reserved;
    if (edge) {
        const Vector2 size = BannerSize(window);
        auto* rect = m_banner->GetComponent<RectTransform>();
        const float y = *edge == BannerEdge::Top ? 1.0f : 0.0f;
        // Anchors and pivot share the same y, 1 for the top and 0 for the bottom, so the banner
        // sits flush against its edge at any size.
        rect->SetAnchors({0.5f, y}, {0.5f, y});
        rect->SetPivot({0.5f, y});
        rect->SetAnchoredPosition({0.0f, 0.0f});
        // The lower limit keeps a scale of zero from dividing. With 0.5 points per unit, a banner
        // 50 points high becomes 100 units, which gives a font size of 40 and an icon 80 wide.
        rect->SetSizeDelta(size / std::max(pointsPerUnit, 0.01f));
        const float height = size.y / std::max(pointsPerUnit, 0.01f);
        m_bannerText->SetFontSize(height * 0.4f);
        m_bannerIcon->GetComponent<RectTransform>()->SetSizeDelta({height * 0.8f, 0.0f});
        auto* textRect = m_bannerText->GetComponent<RectTransform>();
        // The text begins one banner height from the left, clear of the icon, and ends 0.3 of the
        // height before the right edge.
        textRect->SetOffsetMin({height, 0.0f});
        textRect->SetOffsetMax({-height * 0.3f, 0.0f});
        m_bannerText->SetText(std::string(Say(OverlayText::HouseSkins)));
        (*edge == BannerEdge::Top ? reserved.top : reserved.bottom) = size.y;
    }
    // Set without a banner too: the empty area then releases the strip a removed banner had taken.
    ReservedScreenArea::Set(reserved);

    const AdvertScreen screen = m_adverts->screen();
    m_interstitial.root->SetActive(screen == AdvertScreen::Interstitial);
    m_video.root->SetActive(screen == AdvertScreen::RewardVideo);
    if (screen == AdvertScreen::Interstitial) {
        ShowCreative(m_interstitial, m_adverts->creative());
        m_interstitial.close->SetActive(m_adverts->interstitialCloseShown());
    }
    if (screen == AdvertScreen::RewardVideo) {
        ShowCreative(m_video, m_adverts->creative());
        m_videoRing->SetFillAmount(m_adverts->videoProgress());
        m_videoBar->SetFillAmount(m_adverts->videoProgress());
        // Rounded up, so that 4.2 seconds left reads as 5 and 0 appears only when the time is
        // over.
        const int seconds = static_cast<int>(std::ceil(m_adverts->videoSecondsLeft()));
        m_videoSeconds->SetText(Replace(Say(OverlayText::SecondsLeft), std::to_string(seconds)));
    }

    // One dialog at a time: the video's question over the platform's own.
    int shown = -1;
    if (m_adverts->askingToCloseVideo()) {
        shown = 100;
        m_dialogTitle->SetText(std::string(Say(OverlayText::CloseAndLose)));
        m_dialogMessage->SetText("");
        m_yesText->SetText(std::string(Say(OverlayText::Yes)));
        m_noText->SetText(std::string(Say(OverlayText::No)));
    } else if (m_dialogs->dialog() != PlatformDialogs::Dialog::None) {
        shown = static_cast<int>(m_dialogs->dialog());
        // The texts are written only when the dialog changes, so the leaderboard's rows are not
        // fetched anew in every frame. After the video's question, which also used these labels,
        // the value differs again and the dialog beneath gets its own texts back.
        if (shown != m_dialogShown) {
            switch (m_dialogs->dialog()) {
                case PlatformDialogs::Dialog::Quit:
                    m_dialogTitle->SetText(std::string(Say(OverlayText::QuitTitle)));
                    m_dialogMessage->SetText("");
                    m_yesText->SetText(std::string(Say(OverlayText::Yes)));
                    m_noText->SetText(std::string(Say(OverlayText::No)));
                    break;
                case PlatformDialogs::Dialog::Rating:
                    // The game may ask with neither a title nor a message: the platform's own.
                    m_dialogTitle->SetText(m_dialogs->ratingTitle().empty() ? std::string(Say(OverlayText::RatingTitle))
                                                                            : m_dialogs->ratingTitle());
                    m_dialogMessage->SetText(m_dialogs->ratingMessage().empty()
                                                 ? std::string(Say(OverlayText::RatingMessage))
                                                 : m_dialogs->ratingMessage());
                    m_yesText->SetText(std::string(Say(OverlayText::Rate)));
                    m_noText->SetText(std::string(Say(OverlayText::Later)));
                    break;
                // The Yes button is hidden for this dialog, so its text is left alone. Without a
                // source of rows, or with no rows from it, the message says that there are no
                // scores.
                case PlatformDialogs::Dialog::Leaderboard: {
                    m_dialogTitle->SetText(std::string(Say(OverlayText::Leaderboard)));
                    std::string lines;
                    for (const std::string& line :
                         m_leaderboardLines ? m_leaderboardLines() : std::vector<std::string>{}) {
                        // The break goes before a row, not after it, so the list does not end in
                        // an empty line.
                        lines += (lines.empty() ? "" : "\n") + line;
                    }
                    m_dialogMessage->SetText(lines.empty() ? std::string(Say(OverlayText::NoScores)) : lines);
                    m_noText->SetText(std::string(Say(OverlayText::Close)));
                    break;
                }
                case PlatformDialogs::Dialog::None: break;
            }
        }
    }
    // Stored also when nothing is shown, so that the same dialog opened again later counts as new
    // and has its texts refreshed.
    m_dialogShown = shown;
    // A question alone takes a shorter panel than one with a message or a list.
    const float panelHeight = m_dialogMessage->text().empty() ? 480.0f : 760.0f;
    // The panel is reached as the title's parent, since no pointer to it is kept.
    m_dialogTitle->gameObject().transform().parent()->gameObject().GetComponent<RectTransform>()->SetSizeDelta(
        {900.0f, panelHeight});
    m_dialog->SetActive(shown >= 0);
    m_yes->SetActive(shown >= 0 && m_dialogs->dialog() != PlatformDialogs::Dialog::Leaderboard);
}

}  // namespace tw::platform
