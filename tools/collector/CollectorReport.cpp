/*
 * Sums up a collector's database in one report by running aggregate queries over its events,
 * installs and rejections. BuildReport opens the store and lends its connection to the readers, so
 * the store has to live until the last query is done. The event readers split the records by
 * action into levels, adverts and milestones, so no record is counted in two groups. An exception
 * from a query ends the whole report and is returned as an error.
 */
#include "tools/collector/CollectorReport.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <map>

#include "tools/collector/EventStore.h"
#include "tools/collector/SqliteStatement.h"

namespace tw::collector {

namespace {

// ReadAdverts selects with this list and ReadMilestones excludes with it; sharing it keeps an
// advert type from showing up in both or in neither.
constexpr const char* kAdvertTypes = "('interstitial', 'rewardedVideo', 'banner')";

/// The single number `sql` answers, with `texts` bound in order.
int Count(sqlite3* connection, const std::string& sql, std::initializer_list<std::string_view> texts = {}) {
    SqliteStatement query(connection, sql);
    // SQL parameters are numbered from 1, while result columns start at 0.
    int index = 1;
    for (std::string_view text : texts) query.Bind(index++, text);
    return query.Step() ? static_cast<int>(query.Integer(0)) : 0;
}

// Takes a copy because it sorts. For 30, 10, 20 the result is 20; for 10, 20, 30, 40 it is the
// mean of the middle two, 25.
std::optional<double> Median(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1) return values[middle];
    return (values[middle - 1] + values[middle]) / 2.0;
}

std::vector<LevelFunnel> ReadFunnel(sqlite3* connection) {
    std::vector<LevelFunnel> levels;
    // A comparison yields 1 or 0 in SQLite, so each SUM counts the matching rows of a level. A
    // level with starts but no ends still gets a row.
    SqliteStatement counts(connection,
                           "SELECT level, SUM(action = 'levelStart'),"
                           " SUM(action = 'levelEnd' AND v2 = '1'), SUM(action = 'levelEnd' AND v2 = '0'),"
                           " SUM(action = 'levelEnd' AND v2 = '2'), SUM(action = 'levelEnd' AND v2 = '3'),"
                           " SUM(action = 'levelEnd' AND v2 = '4')"
                           " FROM events WHERE action IN ('levelStart', 'levelEnd') GROUP BY level ORDER BY level");
    while (counts.Step()) {
        LevelFunnel row;
        row.level = counts.Integer(0);
        // The order must follow the SELECT list: results '1', '0', '2', '3', '4' fill wins,
        // losses, replays, skips and returns. Column 0 is the level, hence the i + 1 below.
        int* columns[] = {&row.starts, &row.wins, &row.losses, &row.replays, &row.skips, &row.returns};
        for (int i = 0; i < 6; ++i) *columns[i] = static_cast<int>(counts.Integer(i + 1));
        levels.push_back(row);
    }

    std::map<std::int64_t, std::vector<double>> playTimes;
    SqliteStatement times(connection, "SELECT level, v1 FROM events WHERE action = 'levelEnd'");
    while (times.Step()) {
        const std::string text = times.Text(1);
        char* end = nullptr;
        // `end` marks where parsing stopped: "12.5" is used up and kept, "12.5s" stops at the s
        // and is dropped. It points into `text`, which must stay alive for the check.
        const double seconds = std::strtod(text.c_str(), &end);
        // A play time that is not a number says nothing about the level's length.
        if (!text.empty() && end == text.c_str() + text.size()) playTimes[times.Integer(0)].push_back(seconds);
    }
    // For a level without usable play times the lookup makes an empty vector, and the median stays
    // unset.
    for (LevelFunnel& row : levels) row.medianPlayTime = Median(std::move(playTimes[row.level]));
    return levels;
}

std::vector<AdvertActions> ReadAdverts(sqlite3* connection) {
    std::vector<AdvertActions> adverts;
    // COALESCE makes a missing v3 count as no failure. Sorting v1 as a number puts "2" before
    // "10", which text order would not.
    SqliteStatement query(connection, std::string("SELECT action, COALESCE(v1, ''), COUNT(*),"
                                                  " SUM(COALESCE(v3, '') <> '') FROM events WHERE action IN ") +
                                          kAdvertTypes +
                                          " GROUP BY action, v1 ORDER BY action, CAST(v1 AS INTEGER), v1");
    while (query.Step()) {
        adverts.push_back(
            {query.Text(0), query.Text(1), static_cast<int>(query.Integer(2)), static_cast<int>(query.Integer(3))});
    }
    return adverts;
}

std::vector<Milestone> ReadMilestones(sqlite3* connection) {
    std::vector<Milestone> milestones;
    // Counts both the records and the distinct uids of an action, and lists actions by the lowest
    // id each has.
    SqliteStatement query(connection, std::string("SELECT action, COUNT(*), COUNT(DISTINCT uid) FROM events"
                                                  " WHERE action NOT IN ('levelStart', 'levelEnd')"
                                                  " AND action NOT IN ") +
                                          kAdvertTypes + " GROUP BY action ORDER BY MIN(id)");
    while (query.Step()) {
        milestones.push_back({query.Text(0), static_cast<int>(query.Integer(1)), static_cast<int>(query.Integer(2))});
    }
    return milestones;
}

}  // namespace

Result<CollectorReport> BuildReport(const std::string& databaseFile) {
    // Checked up front so that a mistyped path is reported before the store gets to open it.
    if (!std::filesystem::exists(databaseFile)) return Error{databaseFile + ": no such database"};
    Result<std::unique_ptr<EventStore>> store = EventStore::Open(databaseFile);
    if (!store) return Error{store.error()};
    sqlite3* connection = (*store)->connection();
    try {
        CollectorReport report;
        report.events = Count(connection, "SELECT COUNT(*) FROM events");
        report.levels = ReadFunnel(connection);
        report.adverts = ReadAdverts(connection);
        report.milestones = ReadMilestones(connection);
        report.installRequests = Count(connection, "SELECT COUNT(*) FROM installs");
        // Missing and wrong signatures are added into one figure.
        report.rejectedSignatures =
            Count(connection, "SELECT COUNT(*) FROM rejections WHERE reason IN (?1, ?2)",
                  {RejectionReasonName(RejectionReason::MissingSign), RejectionReasonName(RejectionReason::WrongSign)});
        report.malformedRequests = Count(connection, "SELECT COUNT(*) FROM rejections WHERE reason = ?1",
                                         {RejectionReasonName(RejectionReason::Malformed)});
        return report;
    } catch (const std::exception& failure) {
        return Error{databaseFile + ": " + failure.what()};
    }
}

}  // namespace tw::collector
