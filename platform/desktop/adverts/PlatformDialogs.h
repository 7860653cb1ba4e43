#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/desktop/adverts/AdvertSimulation.h"

namespace tw::platform {

/// The platform's own dialogs drawn on the advert overlay: the quit confirmation, the
/// rating prompt and the leaderboard. One shows at a time; a later one replaces it.
class PlatformDialogs {
public:
    enum class Dialog { None, Quit, Rating, Leaderboard };

    /// `quit` ends the game (after the saved data is on disk); `openAddress` opens a
    /// web address in the system's browser.
    PlatformDialogs(std::function<void()> quit, std::function<void(const std::string&)> openAddress);

    void SetQuit(std::function<void()> quit) { m_quit = std::move(quit); }
    void SetOpenAddress(std::function<void(const std::string&)> open) { m_openAddress = std::move(open); }

    void AskToQuit() { m_dialog = Dialog::Quit; }
    void AskForRating(std::string_view title, std::string_view message, std::string_view rateAddress);
    void ShowLeaderboard() { m_dialog = Dialog::Leaderboard; }

    void AnswerQuit(Answer answer);
    /// Yes opens the rating address, no is "Later".
    void AnswerRating(Answer answer);
    void Close() { m_dialog = Dialog::None; }

    Dialog dialog() const { return m_dialog; }
    const std::string& ratingTitle() const { return m_ratingTitle; }
    const std::string& ratingMessage() const { return m_ratingMessage; }

private:
    std::function<void()> m_quit;
    std::function<void(const std::string&)> m_openAddress;
    Dialog m_dialog = Dialog::None;
    std::string m_ratingTitle;
    std::string m_ratingMessage;
    std::string m_rateAddress;
};

}  // namespace tw::platform
