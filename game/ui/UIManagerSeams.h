#pragma once
#include <functional>
#include <memory>

namespace tw::game {

/// The cross-promotion view that start-up creates over the interface; placed in
/// viewport coordinates (0 to 1 from the bottom left) with sizes in pixels.
class CrossPromoView {
public:
    virtual ~CrossPromoView() = default;
    virtual bool IsReady() const = 0;
    virtual void Show(float x, float y, float width, float height, float rotation) = 0;
    virtual void Hide() = 0;
};

/// What the window manager needs from parts of the game that are not written yet.
/// Each has a desktop answer until its owner installs the real one.
class UIManagerSeams {
public:
    /// Whether start-up's consent-region check has finished; true until it exists.
    static void SetConsentFinished(std::function<bool()> finished);
    static bool ConsentFinished();

    /// Whether the social-network SDK has initialised; there is none on the desktop,
    /// so never until one is installed.
    static void SetSocialSdkInitialised(std::function<bool()> initialised);
    static bool SocialSdkInitialised();

    /// The cross-promotion view; the desktop one, which never becomes ready, unless
    /// another is installed. nullptr means none exists.
    static void SetCrossPromoView(std::shared_ptr<CrossPromoView> view);
    static CrossPromoView* CrossPromo();

    /// Every seam back to its desktop answer.
    static void ResetForTests();
};

}  // namespace tw::game
