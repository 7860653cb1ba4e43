#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace tw::collector {

/// The most parameters an event carries ("v1" to "v8").
inline constexpr int kMaxEventValues = 8;

struct TrackedEvent {
    std::string action;
    std::int64_t level = 0;
    /// Unix seconds as the client wrote them, a text of digits.
    std::string time;
    /// "v1" onwards, in order.
    std::vector<std::string> values;
};

/// One posted document: who sent it and the events it carries.
struct TrackingDocument {
    std::string app;
    std::string client;
    std::string uid;
    std::string ver;
    std::int64_t confVersion = 0;
    /// Null on the wire unless a client ever sends a text.
    std::optional<std::string> fbid;
    std::vector<TrackedEvent> events;
};

/// Reads a posted body. The members must come in the client's order with their
/// types ("confVersion" and "level" bare integers, every other value a text, "fbid"
/// null or a text), at least one event, and an event's values numbered from "v1"
/// without gaps; anything else is an error naming the first fault.
Result<TrackingDocument> ParseTrackingDocument(std::string_view body);

}  // namespace tw::collector
