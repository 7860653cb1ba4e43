/*
 * Keeps which dialog is open and acts on its answer. An answer counts only while its own dialog is
 * the open one, so a late or repeated press does nothing.
 */
#include "platform/desktop/adverts/PlatformDialogs.h"

namespace tw::platform {

PlatformDialogs::PlatformDialogs(std::function<void()> quit, std::function<void(const std::string&)> openAddress)
    : m_quit(std::move(quit)), m_openAddress(std::move(openAddress)) {}

void PlatformDialogs::AskForRating(std::string_view title, std::string_view message, std::string_view rateAddress) {
    m_ratingTitle = title;
    m_ratingMessage = message;
    m_rateAddress = rateAddress;
    m_dialog = Dialog::Rating;
}

void PlatformDialogs::AnswerQuit(Answer answer) {
    if (m_dialog != Dialog::Quit) return;
    // Closed before the callback runs, so a dialog opened from inside the callback is not wiped
    // afterwards.
    m_dialog = Dialog::None;
    if (answer == Answer::Yes && m_quit) m_quit();
}

void PlatformDialogs::AnswerRating(Answer answer) {
    if (m_dialog != Dialog::Rating) return;
    m_dialog = Dialog::None;
    if (answer == Answer::Yes && m_openAddress && !m_rateAddress.empty()) m_openAddress(m_rateAddress);
}

}  // namespace tw::platform
