#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Rect.h"
#include "engine/core/Routine.h"
#include "game/core/ComponentRef.h"
#include "game/ui/EUIName.h"
#include "game/ui/UIWindowBase.h"

namespace tw {
class AudioSource;
class Camera;
class Canvas;
class RectTransform;
class StateDumpSection;
class Transform;
struct Scene;
}  // namespace tw

namespace tw::game {

class PlayerInfoItem;

/// The one window manager, on the window root that start-up creates from "UI/UIRoot"
/// and keeps for the whole run. Opens windows by identifier under the root window,
/// each above the ones already open, finds and closes them, and picks the first
/// window after each scene load.
class UIManager : public tw::Behaviour {
    TW_COMPONENT(UIManager)

public:
    static inline UIManager* Instance = nullptr;
    /// Seconds between two attempts to show the cross-promotion view.
    static constexpr float kCrossPromoRetrySeconds = 1.0f;

    /// The root canvas; its scale converts interface units to pixels. This object's
    /// own when unset.
    ComponentRef<Canvas> m_Canvas;
    /// The camera that turns world points into screen points for the interface; the
    /// main camera when unset.
    ComponentRef<Camera> m_Camera;
    /// The parent of every window; the safe area is applied to its anchors.
    ComponentRef<RectTransform> m_RootWindow;
    /// An unseen placeholder whose rectangle and turn place the cross-promotion view.
    ComponentRef<RectTransform> m_CrossPromoView;
    /// The frame-rate display, shown only when the tuning settings ask for it.
    Handle<GameObject> Root_FPS;
    /// Muted while sound effects are muted; this object's own when unset.
    ComponentRef<AudioSource> m_AudioScource;
    /// The open windows, oldest first.
    std::vector<Handle<UIWindowBase>> List_Window;
    RoutineId Co_WaitSendLoing;

    template <class Field>
    static void ListFields(Field& field) {
        field("m_Canvas", &UIManager::m_Canvas);
        field("m_Camera", &UIManager::m_Camera);
        field("m_RootWindow", &UIManager::m_RootWindow);
        field("m_CrossPromoView", &UIManager::m_CrossPromoView);
        field("Root_FPS", &UIManager::Root_FPS);
        field("m_AudioScource", &UIManager::m_AudioScource);
    }

    UIManager();
    ~UIManager() override;

    void Awake() override;
    void OnDestroy() override;

    /// A fresh window from "UI/<name>" under the root window, typed as T; `openEvent`
    /// runs with it before this returns. nullptr, with the reason logged, when the
    /// template cannot be loaded or bound, or its window is not a T.
    template <class T = UIWindowBase>
    T* OpenWindow(EUIName name, std::function<void(T&)> openEvent = nullptr) {
        UIWindowBase* opened = OpenWindowBase(name);
        if (!opened) return nullptr;
        T* typed = dynamic_cast<T*>(opened);
        if (!typed) {
            Log::Error("UIManager: window '" + std::string(NameOf(name)) + "' is a " + std::string(opened->TypeName()) +
                       ", not the class it was opened as");
            return nullptr;
        }
        if (openEvent) openEvent(*typed);
        return typed;
    }
    /// The oldest open window of that name typed as T; nullptr when none is open or
    /// it is not a T (logged as an error).
    template <class T = UIWindowBase>
    T* GetOpenWindow(EUIName name) const {
        UIWindowBase* found = FindOpenWindow(name);
        if (!found) return nullptr;
        T* typed = dynamic_cast<T*>(found);
        if (!typed) Log::Error("UIManager: window '" + std::string(NameOf(name)) + "' is asked for as another class");
        return typed;
    }
    /// Closes the oldest open window of that name; nothing when none is open.
    template <class T = UIWindowBase>
    void CloseWindow(EUIName name) {
        if (T* window = GetOpenWindow<T>(name)) window->Close();
    }
    void CloseAllWindow();
    void RemoveWindow(UIWindowBase* win);
    /// The order of the newest open window that takes one; 0 when there is none.
    int GetCurrentWindowDepth() const;
    bool CheckTopWindow(EUIName win) const;
    void ActiveAllWindow(bool active);
    void LogWinCount() const;
    /// A new floating tip showing `txt`; every call makes another.
    void CreatFloatingTips(const std::string& txt);
    /// The diamond counter under `parent`; the caller then runs its Init.
    static PlayerInfoItem* CreatPlayerInfoItem(Transform& parent);
    /// Opens the consent reminder when it may show; true when it did.
    bool GDPRTipsCheckShow();
    /// Tries to show the cross-promotion view every second, once a level has been won.
    static void ShowCrossAds();
    static void CancleCrossAds();
    void ShowCrossPromoView();
    /// Shares the game: the icon saved once as "_ShareIcon.png" in the data folder, with
    /// the text of id "1005".
    static void GameShare();
    /// Fits the root window into `r`, pixels of the screen.
    void ApplySafeArea(const Rect& r);

    /// The names, orders and shown texts of the open windows, oldest first, as JSON.
    std::string DescribeWindows() const;

private:
    UIWindowBase* OpenWindowBase(EUIName name);
    UIWindowBase* FindOpenWindow(EUIName name) const;
    void OnSceneLoaded(const Scene& scene);
    tw::Routine WaitOpen();
    tw::Routine WaitSendLoginEventTracking();

    Subscription m_SceneLoaded;
    Subscription m_PhotoShared;
    std::unique_ptr<StateDumpSection> m_WindowsSection;
    bool m_CrossPromoNotReadyLogged = false;
};

}  // namespace tw::game
