/*
 * Converts the theme record to and from its saved JSON text. FromJson fills a local record and
 * returns it only when every check has passed, so a malformed text never yields a half-read one.
 */
#include "game/progress/ThemeOwn.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/progress/SavedJson.h"

namespace tw::game {

std::string ThemeOwn::ToJson() const {
    // A nlohmann::json object would sort its members by name and put "Own" first; joining the text
    // by hand keeps the saved order.
    std::string text = "{\"ProgressIndex\":" + std::to_string(ProgressIndex) +
                       ",\"ProgressValue\":" + std::to_string(ProgressValue) + ",\"Own\":[";
    for (size_t i = 0; i < Own.size(); ++i) {
        if (i > 0) text += ',';
        saved_json::AppendString(text, Own[i]);
    }
    text += "]}";
    return text;
}

std::optional<ThemeOwn> ThemeOwn::FromJson(std::string_view text) {
    ThemeOwn own;
    if (saved_json::IsBlank(text)) return own;
    const nlohmann::json document = saved_json::Parse(text);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    if (!saved_json::ReadInteger(document, "ProgressIndex", own.ProgressIndex) ||
        !saved_json::ReadInteger(document, "ProgressValue", own.ProgressValue)) {
        return std::nullopt;
    }
    const auto list = document.find("Own");
    // A missing or null "Own" leaves the list empty; any other value that is not an array rejects
    // the text.
    if (list != document.end() && !list->is_null()) {
        if (!list->is_array()) return std::nullopt;
        for (const nlohmann::json& element : *list) {
            // One element of another type rejects the whole record, including the keys already
            // read.
            if (!element.is_string()) return std::nullopt;
            std::string key = element.get<std::string>();
            // One theme owned twice would count twice.
            if (std::find(own.Own.begin(), own.Own.end(), key) == own.Own.end()) own.Own.push_back(std::move(key));
        }
    }
    return own;
}

}  // namespace tw::game
