#include "engine/resources/ComponentRegistry.h"

#include <map>

#include "engine/core/Log.h"

namespace tw {

namespace {
// Built on first use, so registration from any static initialiser finds it ready.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Table() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> table;
    return table;
}
}  // namespace

void ComponentRegistry::Register(std::string typeName, Factory factory) {
    auto& table = Table();
    auto found = table.find(typeName);
    if (found != table.end()) {
        // Replace in place: pointers handed out by Find stay valid.
        Log::Warning("component type '" + typeName + "' registered again; the new factory replaces the old one");
        found->second = std::move(factory);
        return;
    }
    table.emplace(std::move(typeName), std::move(factory));
}

bool ComponentRegistry::IsRegistered(std::string_view typeName) { return Find(typeName) != nullptr; }

const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view typeName) {
    const auto& table = Table();
    auto found = table.find(typeName);
    return found == table.end() ? nullptr : &found->second;
}

std::vector<std::string> ComponentRegistry::RegisteredTypes() {
    std::vector<std::string> names;
    for (const auto& entry : Table()) names.push_back(entry.first);
    return names;
}

}  // namespace tw
