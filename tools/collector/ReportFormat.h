#pragma once
#include <string>

#include "tools/collector/CollectorReport.h"

namespace tw::collector {

/// The report as tables for a person reading a terminal.
std::string ReportText(const CollectorReport& report);

/// The report as one JSON object (for tests and scripts): "events", "levels",
/// "adverts", "milestones", "installRequests", "rejectedSignatures", "malformedRequests".
std::string ReportJson(const CollectorReport& report);

}  // namespace tw::collector
