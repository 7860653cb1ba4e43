/*
 * Keeps the one list of open windows, oldest first, and drives which window shows as scenes load.
 * Opening a window instantiates its template, names the object after its identifier, binds its
 * handlers and appends it to the list; lookups then go by that object name. A scene load leads
 * either to the loading screen or to a routine that waits for consent and picks the main menu or
 * the consent window. The cross promotion, sharing, safe area and state dump work on the same
 * canvas, root and list. Awake must have run before the static entry points have an Instance to
 * act on.
 */
#include "game/ui/UIManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/automation/StateDump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/GameScenes.h"
#include "game/bridge/QXUtils.h"
#include "game/localization/LocalizationSetting.h"
#include "game/play/GameSetting.h"
#include "game/play/IgnoreXAdaptive.h"
#include "game/progress/GameData.h"
#include "game/sound/Common.h"
#include "game/sound/QXSound2D.h"
#include "game/ui/PlayerInfoItem.h"
#include "game/ui/UIFloatingTips.h"
#include "game/ui/UIManagerSeams.h"
#include "game/ui/WindowSeams.h"

namespace tw::game {

namespace {
constexpr const char* kShareIconFile = "/_ShareIcon.png";
constexpr const char* kShareIconPicture = "UI/ShareIcon";
constexpr const char* kShareTextId = "1005";
// "Shared! ... {0}": where the platform put what was shared.
constexpr const char* kSharedWhereId = "1203";
// The timer is started, queried and cancelled by this name, so all three must use the same text.
constexpr const char* kCrossPromoTimer = "ShowCrossPromoView";

/// The persistent data folder: where the saved preferences live, else the working folder.
std::filesystem::path PersistentDataFolder() {
    // The store gives the path of a file, so its parent is the folder; an empty path means there
    // is no such file.
    const std::filesystem::path& prefs = PlayerPrefs::Store().FilePath();
    return prefs.empty() ? std::filesystem::current_path() : prefs.parent_path();
}

/// "{0}" filled in with `value`.
std::string FormatFirst(const std::string& text, const std::string& value) {
    // Only the first placeholder is replaced, and 3 is its length: "In {0}!" with "Pictures" gives
    // "In Pictures!". Text without a placeholder comes back unchanged.
    const size_t at = text.find("{0}");
    if (at == std::string::npos) return text;
    return text.substr(0, at) + value + text.substr(at + 3);
}
}  // namespace

UIManager::UIManager() = default;

UIManager::~UIManager() {
    // The comparison keeps a discarded duplicate from clearing the pointer to the live manager.
    if (Instance == this) Instance = nullptr;
}

void UIManager::Awake() {
    // A second manager leaves before it subscribes to anything or replaces the probe and the dump
    // section, so the first one keeps working undisturbed.
    if (Instance && Instance != this) {
        tw::Destroy(gameObject());
        return;
    }
    // The manager has to outlive scene changes, because its subscription is what opens the windows
    // of each later scene.
    tw::DontDestroyOnLoad(gameObject());
    m_SceneLoaded = runtime().scenes().sceneLoaded.Subscribe([this](const Scene& scene) { OnSceneLoaded(scene); });
    // A platform that keeps shared pictures as files says where; the player is told.
    m_PhotoShared = QXUtils::onPhotoShared.Subscribe([this](const std::string& folder) {
        CreatFloatingTips(FormatFirst(LocalizationSetting::Instance().GetString(kSharedWhereId), folder));
    });
    Instance = this;
    IgnoreXAdaptive::SetWindowManagerProbe([] { return Instance != nullptr; });
    m_WindowsSection = std::make_unique<StateDumpSection>("windows", [this] { return DescribeWindows(); });

    // References already set are kept; the manager's own object is searched only for those that
    // are empty.
    if (!m_Canvas) m_Canvas = gameObject().GetComponent<Canvas>();
    if (!m_AudioScource) m_AudioScource = gameObject().GetComponent<AudioSource>();
    if (RectTransform* root = m_RootWindow.Get()) root->SetOffsetMax(Vector2{0.0f});
    if (GameObject* fps = Root_FPS.Get()) fps->SetActive(GameSetting::ShowFPS());
    if (AudioSource* source = m_AudioScource.Get()) source->SetMute(QXSound2D::MuteSoundEffect());
}

void UIManager::OnDestroy() {
    // A duplicate that gave up in Awake stops here too, leaving the live manager's probe and dump
    // section in place.
    if (Instance != this) return;
    Instance = nullptr;
    IgnoreXAdaptive::SetWindowManagerProbe(nullptr);
    m_WindowsSection.reset();
}

// Returns null on failure, and a window that fails is never listed. The window joins the list only
// after its handlers are bound, so the lookups never meet a half-prepared one.
UIWindowBase* UIManager::OpenWindowBase(EUIName name) {
    const std::string templateName = TemplateNameOf(name);
    Result<const Template*> loaded = Resources::TryLoadTemplate(templateName);
    if (!loaded) {
        Log::Error("UIManager: cannot open window '" + std::string(NameOf(name)) + "': " + loaded.error());
        return nullptr;
    }
    RectTransform* root = m_RootWindow.Get();
    GameObject& made = tw::Instantiate((*loaded)->root(), root ? &root->transform() : &transform());
    // FindOpenWindow and CheckTopWindow recognise a window by this name, so renaming the object
    // later would hide it from them.
    made.SetName(std::string(NameOf(name)));
    made.transform().SetLocalPosition(Vector3{0.0f});
    if (RectTransform* rect = made.GetComponent<RectTransform>()) rect->SetAnchoredPosition(Vector2{0.0f});
    // The new object is already counted among the children, so count minus one is the last place:
    // with four children it gets index 3.
    made.transform().SetSiblingIndex(static_cast<int>(made.transform().parent()->childCount()) - 1);

    UIWindowBase* window = made.GetComponent<UIWindowBase>();
    if (!window) {
        Log::Error("UIManager: " + templateName + ".json has no window component on its root");
        // Switching the object off first takes it out of view at once, whenever the destruction
        // takes effect.
        made.SetActive(false);
        tw::Destroy(made);
        return nullptr;
    }
    if (Result<void> bound = window->BindHandlers(templateName + ".json"); !bound) {
        Log::Error("UIManager: cannot open window '" + std::string(NameOf(name)) + "': " + bound.error());
        made.SetActive(false);
        tw::Destroy(made);
        return nullptr;
    }
    List_Window.emplace_back(window);
    return window;
}

UIWindowBase* UIManager::FindOpenWindow(EUIName name) const {
    const std::string_view wanted = NameOf(name);
    // With several windows of one name, such as floating tips, the one opened earliest is
    // returned.
    for (const Handle<UIWindowBase>& window : List_Window) {
        if (window && window->gameObject().name() == wanted) return window.Get();
    }
    return nullptr;
}

void UIManager::CloseAllWindow() {
    // The loop runs over a copy because RemoveWindow erases from the list, which would invalidate
    // the iteration. A window opened while others close is not in the copy and stays open.
    const std::vector<Handle<UIWindowBase>> open = List_Window;
    for (const Handle<UIWindowBase>& window : open) {
        if (!window) continue;
        window->Close();
        RemoveWindow(window.Get());
    }
}

void UIManager::RemoveWindow(UIWindowBase* win) {
    // Handles whose window no longer exists are swept out on the same pass, whichever window was
    // asked for.
    std::erase_if(List_Window, [win](const Handle<UIWindowBase>& window) { return !window || window.Get() == win; });
}

// Searches from the newest window back and skips those with a static depth: depths 10 and 20
// followed by a static window give 20. With no match the result is 0.
int UIManager::GetCurrentWindowDepth() const {
    for (auto window = List_Window.rbegin(); window != List_Window.rend(); ++window) {
        if (*window && !(*window)->IsStaticDepth()) return (*window)->Depth();
    }
    return 0;
}

bool UIManager::CheckTopWindow(EUIName win) const {
    // Only the last entry counts as the top; if its window is gone the answer is false, with no
    // look at the entries below.
    if (List_Window.empty() || !List_Window.back()) return false;
    return UINameFromString(List_Window.back()->gameObject().name()) == win;
}

void UIManager::ActiveAllWindow(bool active) {
    for (const Handle<UIWindowBase>& window : List_Window) {
        if (window) window->Active(active);
    }
}

// Counts list entries, including handles whose window is gone but has not been swept out yet.
void UIManager::LogWinCount() const { Log::Debug("---> Log Win Count: " + std::to_string(List_Window.size())); }

void UIManager::CreatFloatingTips(const std::string& txt) {
    OpenWindow<UIFloatingTips>(EUIName::FloatingTips, [txt](UIFloatingTips& tip) { tip.Open(txt); });
}

// The counter is returned without Init having been called, so it does not follow the total until
// the caller does that.
PlayerInfoItem* UIManager::CreatPlayerInfoItem(Transform& parent) {
    Result<const Template*> loaded = Resources::TryLoadTemplate(PlayerInfoItem::kResourceName);
    if (!loaded) {
        Log::Error("UIManager: no diamond counter: " + loaded.error());
        return nullptr;
    }
    GameObject& made = tw::Instantiate((*loaded)->root(), &parent);
    auto* counter = made.GetComponent<PlayerInfoItem>();
    if (!counter) {
        Log::Error("UIManager: the diamond counter's template has no PlayerInfoItem on its root");
        made.SetActive(false);
        tw::Destroy(made);
    }
    return counter;
}

// Offers the tips only to an EU user who lacks at least one consent: ads granted but analytics
// refused still qualifies. True means the window was asked for, not that it opened.
bool UIManager::GDPRTipsCheckShow() {
    if (GetOpenWindow(EUIName::GDPRTips) || GetOpenWindow(EUIName::GamePlay)) return false;
    if (!GameData::GetGDPR_EUUser()) return false;
    if (GameData::GetGDPR_ADS() && GameData::GetGDPR_Analytics()) return false;
    OpenWindow(EUIName::GDPRTips);
    return true;
}

void UIManager::ShowCrossAds() {
    UIManager* manager = Instance;
    if (!manager || manager->GetOpenWindow(EUIName::GDPR)) return;
    if (GameData::GetTotalPlayTimes() <= 0 || !UIManagerSeams::CrossPromo()) return;
    // The first attempt comes one full interval after this call, not at once.
    manager->InvokeRepeating(kCrossPromoTimer, kCrossPromoRetrySeconds, kCrossPromoRetrySeconds,
                             [manager] { manager->ShowCrossPromoView(); });
}

void UIManager::CancleCrossAds() {
    // The timer is stopped before the view is hidden, so no later tick can bring it back.
    if (Instance && Instance->IsInvoking(kCrossPromoTimer)) Instance->CancelInvoke(kCrossPromoTimer);
    if (CrossPromoView* view = UIManagerSeams::CrossPromo()) view->Hide();
}

void UIManager::ShowCrossPromoView() {
    CrossPromoView* view = UIManagerSeams::CrossPromo();
    if (!view) return;
    if (!view->IsReady()) {
        // The desktop view never becomes ready, so the schedule retries every second
        // for as long as the menu shows; saying so once keeps the log readable.
        if (!m_CrossPromoNotReadyLogged) Log::Debug("####Cross Promo View Not Ready");
        m_CrossPromoNotReadyLogged = true;
        return;
    }
    // Once the view is ready the retries end, even if the placeholder or canvas turns out to be
    // missing just below.
    CancelInvoke(kCrossPromoTimer);
    const RectTransform* placeholder = m_CrossPromoView.Get();
    const Canvas* canvas = m_Canvas.Get();
    if (!placeholder || !canvas) return;
    const float scale = canvas->scale().pixelsPerUnit;
    const Rect rect = placeholder->rect();
    // The local origin is the placeholder's pivot, so the position describes that point and not a
    // corner.
    const Vector2 where = placeholder->localToCanvas().Apply(Vector2{0.0f});
    const Vector2 size = canvas->size();
    // Position becomes a fraction of the canvas: 400 units on a canvas 800 wide gives 0.5. A
    // canvas without size gives 0 instead of a division by zero.
    const Vector2 viewport{size.x > 0.0f ? where.x / size.x : 0.0f, size.y > 0.0f ? where.y / size.y : 0.0f};
    // Size goes out in pixels, unlike the position: 200 units at a scale of 1.5 make 300. The
    // rotation changes sign on the way.
    view->Show(viewport.x, viewport.y, rect.width() * scale, rect.height() * scale,
               -placeholder->transform().localEulerAngles().z);
}

void UIManager::GameShare() {
    const std::string imagePath = PersistentDataFolder().string() + kShareIconFile;
    // The icon is written out once; later shares reuse the file already in the folder.
    if (!std::filesystem::exists(imagePath)) {
        // The build rasterises the icon to PNG already, so its bytes are the file.
        if (std::optional<std::string> icon = Resources::LoadText(kShareIconPicture, "png")) {
            // The stream is a temporary, so the file is closed at the end of this statement,
            // before SharePhoto is given its path.
            std::ofstream(imagePath, std::ios::binary | std::ios::trunc) << *icon;
        } else {
            Log::Warning(std::string("UIManager: no '") + kShareIconPicture + "' picture to share");
        }
    }
    QXUtils::SharePhoto(imagePath, FormatFirst(LocalizationSetting::Instance().GetString(kShareTextId), "0"), "");
}

// Turns a pixel rectangle into anchor fractions of the screen: on a height of 2400, a top edge at
// 2280 becomes 0.95. The lower bound of 1 on each extent prevents a division by zero.
void UIManager::ApplySafeArea(const Rect& r) {
    const float width = static_cast<float>(std::max(Screen::width(), 1));
    const float height = static_cast<float>(std::max(Screen::height(), 1));
    if (RectTransform* root = m_RootWindow.Get()) {
        root->SetAnchors(r.min / Vector2{width, height}, r.max / Vector2{width, height});
    }
    const auto number = [](float value) { return std::to_string(value); };
    Log::Debug("===New safe area applied to " + gameObject().name() + ": x=" + number(r.min.x) +
               ", y=" + number(r.min.y) + ", w=" + number(r.width()) + ", h=" + number(r.height()) +
               " on full extents w=" + number(width) + ", h=" + number(height));
}

// Produces a JSON array in opening order, leaving out dead handles and any text that is disabled
// or empty.
std::string UIManager::DescribeWindows() const {
    nlohmann::json windows = nlohmann::json::array();
    for (const Handle<UIWindowBase>& window : List_Window) {
        if (!window) continue;
        nlohmann::json texts = nlohmann::json::array();
        for (const Text* text : window->gameObject().GetComponentsInChildren<Text>()) {
            if (text->enabled() && !text->text().empty()) texts.push_back(text->text());
        }
        windows.push_back(
            {{"name", window->gameObject().name()}, {"sortingOrder", window->Depth()}, {"texts", std::move(texts)}});
    }
    return windows.dump();
}

void UIManager::OnSceneLoaded(const Scene&) {
    // The active scene's index, whichever scene the notice names.
    const int index = runtime().scenes().activeScene().buildIndex;
    if (index == kStartupSceneIndex) {
        // Windows hang below the persistent manager and so survive a scene change; they have to be
        // closed explicitly.
        CloseAllWindow();
        if (!OpenWindow(EUIName::Preloading)) {
            Log::Warning("UIManager: no loading screen, going straight to the game scene");
            runtime().scenes().LoadScene(kGameSceneIndex);
        }
        return;
    }
    StartRoutine(WaitOpen());
    // A login wait still pending from an earlier scene is replaced, so two of them never report
    // side by side.
    if (Co_WaitSendLoing) StopRoutine(Co_WaitSendLoing);
    Co_WaitSendLoing = StartRoutine(WaitSendLoginEventTracking());
}

tw::Routine UIManager::WaitOpen() {
    // The condition is tested first, so a finished consent flow goes on without suspending the
    // routine.
    if (!UIManagerSeams::ConsentFinished()) co_await WaitUntil{[] { return UIManagerSeams::ConsentFinished(); }};
    if (GameSetting::Test_UIManagerNotLoad()) co_return;
    Common::PlayBackground("Common:bg");
    const bool consented = GameData::GetGDPR_ADS() && GameData::GetGDPR_Analytics();
    // The menu needs both consents, plus a verified flag for EU users. A user outside the EU who
    // lacks analytics consent therefore still gets the consent window, as does an EU user with
    // both consents but no verification.
    if ((!GameData::GetGDPR_EUUser() || GameData::GetGDPR_Verify()) && consented) {
        CloseAllWindow();
        OpenWindow(EUIName::MainMenu);
        co_return;
    }
    // The flag is set before the window opens, so from then on only a missing consent brings the
    // window up again.
    if (!GameData::GetGDPR_Verify()) GameData::SetGDPR_Verify(true);
    CloseAllWindow();
    OpenWindow<UIWindowBase>(EUIName::GDPR, [](UIWindowBase& window) {
        // The window is opened by its base type and asked at run time whether it also implements
        // the consent interface.
        if (auto* consent = dynamic_cast<ConsentWindow*>(&window)) {
            consent->Open(0);
        } else {
            Log::Warning("UIManager: the consent window cannot open its first page yet");
        }
    });
}

tw::Routine UIManager::WaitSendLoginEventTracking() {
    // Tracking waits for the social SDK; if that never initialises, the routine stays suspended
    // and no login is reported.
    co_await WaitUntil{[] { return UIManagerSeams::SocialSdkInitialised(); }};
    GameData::Track_AF_Login();
}

}  // namespace tw::game
