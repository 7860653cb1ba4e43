#pragma once
#include <vector>

#include "platform/GameServicesBackend.h"

namespace tw::platform {

/// No game services at all: sign-in never succeeds, so every score is dropped.
class OfflineGameServices final : public GameServicesBackend {
public:
    bool SignIn() override { return false; }
    void SignOut() override {}
    bool IsSignedIn() const override { return false; }
    void ReportScore(std::string_view, std::int64_t) override {}
    const std::vector<ReportedScore>& ReportedScores() const override { return m_none; }

private:
    std::vector<ReportedScore> m_none;
};

}  // namespace tw::platform
