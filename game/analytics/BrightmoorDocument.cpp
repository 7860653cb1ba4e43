/*
 * Turns one event into the tracking request's JSON text and computes the signature that goes with
 * it. The signature depends on every character, so a body has to be sent exactly as it was signed.
 */
#include "game/analytics/BrightmoorDocument.h"

#include "engine/net/Md5.h"
#include "game/analytics/JsonWriter.h"

namespace tw::game {

std::string BrightmoorBody(const BrightmoorEvent& event) {
    JsonWriter json;
    json.BeginObject()
        .Key("app")
        .String(event.appId)
        .Key("client")
        .String("Android")
        .Key("uid")
        .String(event.deviceId)
        .Key("ver")
        .String(event.version)
        .Key("confVersion")
        .Number(event.configurationVersion)
        .Key("fbid")
        .Null()
        .Key("events")
        .BeginArray()
        .BeginObject()
        .Key("action")
        .String(event.action)
        .Key("level")
        .Number(event.level)
        .Key("time")
        .String(std::to_string(event.unixSeconds));
    // Values are numbered from 1 and sent as text, so two values become "v1" and "v2", and an
    // empty list adds no member.
    for (std::size_t index = 0; index < event.values.size(); ++index) {
        std::string name = "v";
        name += std::to_string(index + 1);
        json.Key(name).String(event.values[index].text());
    }
    json.EndObject().EndArray().EndObject();
    return json.text();
}

std::string BrightmoorSign(std::string_view signedText, std::string_view key) {
    // The key follows the text with no separator between them.
    std::string message(signedText);
    message += key;
    return Md5Hex(message);
}

std::string VersionWithoutDots(std::string_view version) {
    std::string digits;
    for (const char character : version)
        if (character != '.') digits += character;
    while (digits.size() < 4) digits += '0';
    return digits;
}

}  // namespace tw::game
