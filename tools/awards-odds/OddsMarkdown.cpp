/*
 * Turns the measured lists and the login cycle into one Markdown text, a table per list followed
 * by the login table. Either part is left out when its input is empty, so two empty inputs give an
 * empty string. Shares, averages and the top award are asked of ListOdds; only the login average
 * is worked out here.
 */
#include "tools/awards-odds/OddsMarkdown.h"

#include <cstdio>

namespace tw::awards {

namespace {

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A share of 0.125 becomes "12.50 %".
std::string Percent(double share) { return Fixed(share * 100.0, 2) + " %"; }

}  // namespace

std::string OddsMarkdown(const std::vector<ListOdds>& lists, const std::vector<LoginDay>& login, uint64_t seed) {
    std::string out;
    if (!lists.empty()) {
        // The draw count is taken from the first list and stated for all, which holds because
        // MeasureDrawnLists uses one count throughout.
        out += "Each list: " + std::to_string(lists.front().draws) + " draws, seed " + std::to_string(seed) +
               ". The top award (the skin, or the biggest diamond amount) is in bold.\n";
    }
    for (const ListOdds& list : lists) {
        const AwardOdds& top = list.TopAward();
        out += "\n### " + list.title + "\n\n" + list.when + "\n\n";
        out += "| award | weight | share of draws | diamonds |\n|---|--:|--:|--:|\n";
        for (const AwardOdds& award : list.awards) {
            // Compares addresses, so just one row is bold even when two are equal. The loop must
            // therefore bind by reference; a copy would never match.
            const bool isTop = &award == &top;
            const std::string name = isTop ? "**" + award.award + "**" : award.award;
            out += "| " + name + " | " + award.weight + " | " + Percent(list.Share(award)) + " | " +
                   (award.isSkin ? "skin" : std::to_string(award.diamonds)) + " |\n";
        }
        out += "| average of a draw | | | " + Fixed(list.AverageDiamonds(), 1) + " |\n";
    }
    if (!login.empty()) {
        out += "\n### Daily login\n\nNo draw: one award a day, in order, then the cycle starts again.\n\n";
        out += "| day | award | diamonds |\n|--:|---|--:|\n";
        int diamonds = 0;
        for (const LoginDay& day : login) {
            out += "| " + std::to_string(day.day) + " | " + day.award + " | " +
                   (day.isSkin ? "skin" : std::to_string(day.diamonds)) + " |\n";
            diamonds += day.diamonds;
        }
        // Skin days add 0 but still count as days: 10, 20 and a skin average 10.0.
        out += "| average of a day | | " + Fixed(static_cast<double>(diamonds) / static_cast<double>(login.size()), 1) +
               " |\n";
    }
    return out;
}

}  // namespace tw::awards
