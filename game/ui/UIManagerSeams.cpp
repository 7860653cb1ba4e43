/*
 * Holds the replaceable answers the window manager asks for, all in one process-wide Seams object
 * built on first use. Each setter overwrites one entry and each query reads it afresh, so a
 * replacement counts from the next call on.
 */
#include "game/ui/UIManagerSeams.h"

namespace tw::game {

namespace {
/// The desktop has no promotion network: the view exists but is never ready.
class DesktopCrossPromoView : public CrossPromoView {
public:
    bool IsReady() const override { return false; }
    void Show(float, float, float, float, float) override {}
    void Hide() override {}
};

struct Seams {
    std::function<bool()> consentFinished;
    std::function<bool()> socialSdkInitialised;
    std::shared_ptr<CrossPromoView> crossPromo = std::make_shared<DesktopCrossPromoView>();
};

Seams& Installed() {
    static Seams seams;
    return seams;
}
}  // namespace

void UIManagerSeams::SetConsentFinished(std::function<bool()> finished) {
    Installed().consentFinished = std::move(finished);
}

bool UIManagerSeams::ConsentFinished() {
    const auto& finished = Installed().consentFinished;
    // Without an installed function the answer is true; the social SDK query below answers false
    // in the same case.
    return !finished || finished();
}

void UIManagerSeams::SetSocialSdkInitialised(std::function<bool()> initialised) {
    Installed().socialSdkInitialised = std::move(initialised);
}

bool UIManagerSeams::SocialSdkInitialised() {
    const auto& initialised = Installed().socialSdkInitialised;
    return initialised && initialised();
}

void UIManagerSeams::SetCrossPromoView(std::shared_ptr<CrossPromoView> view) {
    Installed().crossPromo = std::move(view);
}

// A borrowed pointer: ownership stays with the shared_ptr in Seams, so installing another view or
// resetting may destroy the object behind it.
CrossPromoView* UIManagerSeams::CrossPromo() { return Installed().crossPromo.get(); }

void UIManagerSeams::ResetForTests() { Installed() = Seams{}; }

}  // namespace tw::game
