/*
 * Renders a finished CollectorReport as aligned tables or as JSON. ReportText turns each list into
 * rows of strings and gives them to AppendTable, which measures all cells before it writes the
 * first line. ReportJson keeps numbers as numbers and uses ordered_json, so members come out in
 * the order they are assigned here. A median that is not known shows as a dash in the tables and
 * as null in the JSON.
 */
#include "tools/collector/ReportFormat.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace tw::collector {

namespace {

using Row = std::vector<std::string>;

/// Columns as wide as their widest cell; the first column left-aligned, numbers right-aligned.
void AppendTable(std::string& text, const std::string& title, const Row& header, const std::vector<Row>& rows) {
    text += title + "\n";
    if (rows.empty()) {
        text += "  (none)\n\n";
        return;
    }
    // Each row needs a cell for every header column, as they are indexed alike. A column with
    // header "level" and cells like "1001" gets width 5, from the header.
    std::vector<std::size_t> widths(header.size());
    for (std::size_t column = 0; column < header.size(); ++column) {
        widths[column] = header[column].size();
        for (const Row& row : rows) widths[column] = std::max(widths[column], row[column].size());
    }
    auto append = [&](const Row& row) {
        text += " ";
        for (std::size_t column = 0; column < row.size(); ++column) {
            // The subtraction cannot wrap below zero, because the width is the maximum over the
            // header and all rows. In a column of width 6 the cell "12" gets four spaces: before
            // it in later columns, after it in the first.
            const std::string padding(widths[column] - row[column].size(), ' ');
            text += ' ';
            if (column > 0) text += padding;
            text += row[column];
            if (column == 0) text += padding;
        }
        text += "\n";
    };
    append(header);
    // The rule is an ordinary row of dashes as wide as the columns, so append places it without
    // any padding.
    Row rule;
    for (std::size_t width : widths) rule.push_back(std::string(width, '-'));
    append(rule);
    for (const Row& row : rows) append(row);
    text += "\n";
}

// Gives one decimal, so 12.34 becomes "12.3 s". A dash for no value keeps it apart from a true
// "0.0 s".
std::string Seconds(const std::optional<double>& seconds) {
    if (!seconds) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", *seconds);
    return text;
}

}  // namespace

std::string ReportText(const CollectorReport& report) {
    std::string text = std::to_string(report.events) + " events stored\n\n";

    std::vector<Row> levels;
    for (const LevelFunnel& level : report.levels) {
        // The cells must stand in the order of the header passed to AppendTable below; nothing
        // checks that they agree.
        levels.push_back({std::to_string(level.level), std::to_string(level.starts), std::to_string(level.wins),
                          std::to_string(level.losses), std::to_string(level.skips), std::to_string(level.replays),
                          std::to_string(level.returns), Seconds(level.medianPlayTime)});
    }
    AppendTable(text, "Level funnel (level as sent: index + 1001)",
                {"level", "starts", "wins", "losses", "skips", "replays", "returns", "median play"}, levels);

    std::vector<Row> adverts;
    for (const AdvertActions& advert : report.adverts) {
        adverts.push_back({advert.type, advert.action, std::to_string(advert.count), std::to_string(advert.failed)});
    }
    AppendTable(text, "Advert actions", {"type", "action", "records", "failed"}, adverts);

    std::vector<Row> milestones;
    for (const Milestone& milestone : report.milestones) {
        milestones.push_back({milestone.action, std::to_string(milestone.count), std::to_string(milestone.devices)});
    }
    AppendTable(text, "Milestones", {"event", "records", "devices"}, milestones);

    text += "Install requests:    " + std::to_string(report.installRequests) + "\n";
    text += "Rejected signatures: " + std::to_string(report.rejectedSignatures) + "\n";
    text += "Malformed requests:  " + std::to_string(report.malformedRequests) + "\n";
    return text;
}

std::string ReportJson(const CollectorReport& report) {
    nlohmann::ordered_json json;
    json["events"] = report.events;
    // Assigning an array first makes an empty list print as [], where otherwise the member would
    // be absent.
    json["levels"] = nlohmann::ordered_json::array();
    for (const LevelFunnel& level : report.levels) {
        // medianPlayTime starts as null so that each level has the same members in the same order;
        // the next line replaces it when a median is known.
        nlohmann::ordered_json row = {{"level", level.level},     {"starts", level.starts},
                                      {"wins", level.wins},       {"losses", level.losses},
                                      {"skips", level.skips},     {"replays", level.replays},
                                      {"returns", level.returns}, {"medianPlayTime", nullptr}};
        if (level.medianPlayTime) row["medianPlayTime"] = *level.medianPlayTime;
        json["levels"].push_back(std::move(row));
    }
    json["adverts"] = nlohmann::ordered_json::array();
    for (const AdvertActions& advert : report.adverts) {
        // The library reads a braced list of name and value pairs as an object, so this appends
        // one object per advert row.
        json["adverts"].push_back(
            {{"type", advert.type}, {"action", advert.action}, {"count", advert.count}, {"failed", advert.failed}});
    }
    json["milestones"] = nlohmann::ordered_json::array();
    for (const Milestone& milestone : report.milestones) {
        json["milestones"].push_back(
            {{"action", milestone.action}, {"count", milestone.count}, {"devices", milestone.devices}});
    }
    json["installRequests"] = report.installRequests;
    json["rejectedSignatures"] = report.rejectedSignatures;
    json["malformedRequests"] = report.malformedRequests;
    // The argument 2 is the indentation in spaces; the newline ends the output cleanly on a
    // terminal.
    return json.dump(2) + "\n";
}

}  // namespace tw::collector
