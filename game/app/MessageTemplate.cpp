/*
 * Answers key lookups from one cached table, built in a single language at the first lookup. A
 * later change of language therefore has no effect until ResetForTests drops the table.
 */
#include "game/app/MessageTemplate.h"

#include <optional>
#include <vector>

#include "game/localization/SettingAsset.h"
#include "game/localization/SettingReader.h"

namespace tw::game {

namespace {

std::vector<MessageTemplate> BuildTable(bool chinese) {
    if (chinese) {
        return {{std::string(MessageTemplate::kNextDay), "◎嗨朋友，让我们一起用球打倒多米诺吧！"},
                {std::string(MessageTemplate::kThirdDay), "💖快来打倒所有的多米诺吧！"},
                {std::string(MessageTemplate::kFourthDay), "💖嗨，朋友! 快来玩儿两把啦!💖"}};
    }
    return {{std::string(MessageTemplate::kNextDay), "◎Hey man, shoot your ball and knock them down!"},
            {std::string(MessageTemplate::kThirdDay), "💖Just come to knock down all the dominos!"},
            {std::string(MessageTemplate::kFourthDay), "💖Hey my friend! Come to play for fun!💖"}};
}

// Empty means not built yet, which is what makes Tem build it and what a reset restores.
std::optional<std::vector<MessageTemplate>>& Table() {
    static std::optional<std::vector<MessageTemplate>> table;
    return table;
}

}  // namespace

// The pointer leads into the cached table, so it must not be kept across ResetForTests.
const MessageTemplate* MessageTemplate::Tem(std::string_view key) {
    auto& table = Table();
    if (!table) table = BuildTable(IsChineseFamily(SettingReader<SettingAsset>::Asset().Language));
    for (const MessageTemplate& entry : *table) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

// Copies the text, so the result outlives a reset; an unknown key gives an empty string, not an
// error.
std::string MessageTemplate::TextOf(std::string_view key) {
    const MessageTemplate* entry = Tem(key);
    return entry ? entry->Text : std::string();
}

void MessageTemplate::ResetForTests() { Table().reset(); }

}  // namespace tw::game
