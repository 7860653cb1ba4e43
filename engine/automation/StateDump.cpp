/*
 * Turns a world into one indented JSON document and writes text to disk by way of a temporary
 * file. Root objects are dumped recursively, then the registered sections add their keys last, so
 * a section keyed "scene" replaces the built-in entry. Sections share one unlocked list, joined on
 * construction and left on destruction.
 */
#include "engine/automation/StateDump.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"

namespace tw {

namespace {
nlohmann::json Vector(const Vector3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }

/// The live sections, oldest first.
std::vector<const StateDumpSection*>& Sections() {
    // Built on first use, so a section with static lifetime can register during start-up and still
    // find the list alive when it is destroyed.
    static std::vector<const StateDumpSection*> sections;
    return sections;
}

nlohmann::json DumpObject(const GameObject& object) {
    nlohmann::json components = nlohmann::json::array();
    for (const auto& component : object.components()) components.push_back(std::string(component->TypeName()));
    nlohmann::json children = nlohmann::json::array();
    for (const Transform* child : object.transform().children()) children.push_back(DumpObject(child->gameObject()));
    // `active` is the object's own flag, so a child under an inactive parent can still show true.
    return {{"name", object.name()},
            {"tag", object.tag()},
            {"layer", object.layer()},
            {"active", object.activeSelf()},
            {"position", Vector(object.transform().position())},
            {"rotation", Vector(object.transform().eulerAngles())},
            {"scale", Vector(object.transform().localScale())},
            {"components", std::move(components)},
            {"children", std::move(children)}};
}
}  // namespace

StateDumpSection::StateDumpSection(std::string key, std::function<std::string()> write)
    : m_key(std::move(key)), m_write(std::move(write)) {
    Sections().push_back(this);
}

StateDumpSection::~StateDumpSection() { std::erase(Sections(), this); }

std::string DumpStateJson(const World& world, const std::vector<DumpedPref>& prefs, int sceneBuildIndex,
                          const std::string& sceneName, unsigned long long frame, double time) {
    nlohmann::json objects = nlohmann::json::array();
    for (const GameObject* root : world.roots()) objects.push_back(DumpObject(*root));
    nlohmann::json saved = nlohmann::json::object();
    for (const DumpedPref& pref : prefs) {
        std::visit([&](const auto& value) { saved[pref.key] = value; }, pref.value);
    }
    nlohmann::json state = {{"frame", frame},
                            {"time", time},
                            {"scene", {{"buildIndex", sceneBuildIndex}, {"name", sceneName}}},
                            {"objects", std::move(objects)},
                            {"prefs", std::move(saved)}};
    for (const StateDumpSection* section : Sections()) {
        const std::string text = section->Write();
        // With exceptions turned off, malformed or empty text gives a discarded value instead of
        // throwing, and the raw text is then kept as a string.
        nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
        state[section->key()] = value.is_discarded() ? nlohmann::json(text) : std::move(value);
    }
    // Replace invalid UTF-8 rather than throw: a dump must always be written.
    return state.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

Result<void> WriteFileAtomically(const std::filesystem::path& file, const std::string& contents) {
    std::filesystem::path temporary = file;
    // "a.json" becomes "a.json.tmp" in the same directory, which keeps the rename within one file
    // system.
    temporary += ".tmp";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream << contents;
        // Flushed before the check, so that a write error still waiting in the buffer shows up in
        // the stream state.
        stream.flush();
        if (!stream) return Error{"cannot write " + temporary.string()};
    }
    // The block above has closed the stream by now; some platforms refuse to rename an open file.
    std::error_code code;
    std::filesystem::rename(temporary, file, code);
    if (code) return Error{"cannot move " + temporary.string() + " to " + file.string() + ": " + code.message()};
    return {};
}

}  // namespace tw
