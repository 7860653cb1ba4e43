/*
 * Reads a request body into a TrackingDocument and accepts just one layout: fixed member names in
 * a fixed order. ordered_json keeps members in the order of the body, which lets the code compare
 * positions. ParseTrackingDocument settles the top-level names first, then the types, and hands
 * each event to ReadEvent. The first fault ends the reading with an Error that names the place,
 * such as events[2].time, and no partial document is returned.
 */
#include "tools/collector/TrackingDocument.h"

#include <nlohmann/json.hpp>

#include <array>

namespace tw::collector {

namespace {

using Json = nlohmann::ordered_json;

// The order is part of the rule: the member at position i of the body must be the i-th name here.
constexpr std::array<const char*, 7> kDocumentMembers = {"app",         "client", "uid",   "ver",
                                                         "confVersion", "fbid",   "events"};

Result<std::string> Text(const Json& value, const std::string& where) {
    if (!value.is_string()) return Error{where + " is not a text"};
    return value.get<std::string>();
}

Result<std::int64_t> Integer(const Json& value, const std::string& where) {
    // Judged by how the number is written: 5 passes, while 5.0 and "5" are refused.
    if (!value.is_number_integer()) return Error{where + " is not a whole number"};
    return value.get<std::int64_t>();
}

std::string ValueName(std::size_t number) {
    std::string name = "v";
    name += std::to_string(number);
    return name;
}

Result<TrackedEvent> ReadEvent(const Json& object, const std::string& where) {
    if (!object.is_object()) return Error{where + " is not an object"};
    TrackedEvent event;
    std::size_t index = 0;
    for (const auto& [name, value] : object.items()) {
        const std::string member = where + "." + name;
        if (index == 0 && name == "action") {
            Result<std::string> action = Text(value, member);
            if (!action) return Error{action.error()};
            if (action->empty()) return Error{member + " is empty"};
            event.action = std::move(*action);
        } else if (index == 1 && name == "level") {
            Result<std::int64_t> level = Integer(value, member);
            if (!level) return Error{level.error()};
            event.level = *level;
        } else if (index == 2 && name == "time") {
            Result<std::string> time = Text(value, member);
            if (!time) return Error{time.error()};
            // Digits alone pass, so a sign, a blank or a decimal point is refused. The time stays
            // a text and is not converted.
            if (time->empty() || time->find_first_not_of("0123456789") != std::string::npos) {
                return Error{member + " is not a text of Unix seconds"};
            }
            event.time = std::move(*time);
        } else if (index >= 3 && name == ValueName(index - 2)) {
            // The member at index 3 must be v1, at index 4 v2, and so on. A gap, such as v1
            // followed by v3, does not reach this branch and is reported as unexpected.
            if (index - 2 > kMaxEventValues) {
                return Error{where + " has more than " + std::to_string(kMaxEventValues) + " values"};
            }
            Result<std::string> text = Text(value, member);
            if (!text) return Error{text.error()};
            event.values.push_back(std::move(*text));
        } else {
            return Error{member + " is unexpected here"};
        }
        ++index;
    }
    // The loop accepts members just in their fixed places, so the count alone shows what is
    // lacking: an event with action and level ends at index 2.
    if (index < 3) return Error{where + " lacks action, level or time"};
    return event;
}

}  // namespace

Result<TrackingDocument> ParseTrackingDocument(std::string_view body) {
    // The last argument turns exceptions off; a syntax error gives a discarded value, tested next.
    Json json = Json::parse(body, nullptr, false);
    if (json.is_discarded()) return Error{"the body is not JSON"};
    if (!json.is_object()) return Error{"the body is not a JSON object"};
    std::size_t index = 0;
    for (const auto& item : json.items()) {
        // Tested before the array is read, as an eighth member would index past its end.
        if (index >= kDocumentMembers.size()) return Error{"member \"" + item.key() + "\" is unexpected"};
        if (item.key() != kDocumentMembers[index]) {
            return Error{"member \"" + item.key() + "\" is where \"" + kDocumentMembers[index] + "\" belongs"};
        }
        ++index;
    }
    // The index is now the first name not reached: a body that stops after fbid ends at 6, and the
    // error names events.
    if (index < kDocumentMembers.size()) {
        return Error{"member \"" + std::string(kDocumentMembers[index]) + "\" is missing"};
    }

    TrackingDocument document;
    for (auto [name, target] : {std::pair{"app", &document.app}, std::pair{"client", &document.client},
                                std::pair{"uid", &document.uid}, std::pair{"ver", &document.ver}}) {
        // On a non-const object, [] would insert a missing member; the checks above have made sure
        // that each name exists.
        Result<std::string> text = Text(json[name], name);
        if (!text) return Error{text.error()};
        *target = std::move(*text);
    }
    Result<std::int64_t> confVersion = Integer(json["confVersion"], "confVersion");
    if (!confVersion) return Error{confVersion.error()};
    document.confVersion = *confVersion;
    // A null leaves document.fbid without a value, which the store writes as a database null,
    // apart from an empty text.
    const Json& fbid = json["fbid"];
    if (fbid.is_string()) {
        document.fbid = fbid.get<std::string>();
    } else if (!fbid.is_null()) {
        return Error{"fbid is neither null nor a text"};
    }

    const Json& events = json["events"];
    // The store writes one row per event, so an empty array would be accepted and leave no trace.
    if (!events.is_array() || events.empty()) return Error{"events is not an array of at least one event"};
    for (std::size_t i = 0; i < events.size(); ++i) {
        Result<TrackedEvent> event = ReadEvent(events[i], "events[" + std::to_string(i) + "]");
        // One bad event refuses the whole document, including the events already read.
        if (!event) return Error{event.error()};
        document.events.push_back(std::move(*event));
    }
    return document;
}

}  // namespace tw::collector
