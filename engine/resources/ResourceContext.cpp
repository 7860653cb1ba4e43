/*
 * Keeps the records that let one file's load end with two checks. While readers run, they report
 * keys found and keys missing, and queue object references; afterwards CheckAllRead compares the
 * tracked objects with those records, and ResolveReferences looks up the queued paths in the
 * finished tree. JSON objects are identified by address throughout, so the parsed document must
 * stay alive and unmoved until the checks are done.
 */
#include "engine/resources/ResourceContext.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/internal/JsonDocument.h"
#include "engine/resources/internal/Suggestion.h"

namespace tw {

using resources_internal::Json;

ResourceContext::ResourceContext(std::string fileName, std::string text, References references)
    : m_fileName(std::move(fileName)), m_text(std::move(text)), m_references(references) {}

std::string ResourceContext::Locate(std::string_view pointer) const {
    if (m_text.empty()) return m_fileName;
    // The pointer becomes an offset in the text, and the offset a line and column; this runs only
    // when a place is asked for.
    const TextPosition position = PositionOfOffset(m_text, resources_internal::OffsetOfPointer(m_text, pointer));
    return m_fileName + ":" + std::to_string(position.line) + ":" + std::to_string(position.column);
}

std::string ResourceContext::Where(std::string_view pointer) const {
    std::string where = Locate(pointer);
    if (!pointer.empty()) {
        where += ": ";
        where += pointer;
    }
    return where;
}

void ResourceContext::Track(const void* object, std::string place, std::string owner) {
    // The first call for an object wins. Asking a reader for the same child twice adds no second
    // entry, and a later owner is ignored.
    if (!object || m_owners.count(object)) return;
    m_tracked.push_back({object, std::move(place)});
    m_owners.emplace(object, std::move(owner));
}

const std::string& ResourceContext::OwnerOf(const void* object) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kNone;
    auto found = m_owners.find(object);
    return found == m_owners.end() ? kNone : found->second;
}

void ResourceContext::MarkRead(const void* object, std::string_view key) {
    auto& keys = m_read[object];
    // The set compares string_view directly, so a std::string is built only for a key not yet
    // recorded.
    if (keys.find(key) == keys.end()) keys.emplace(key);
}

void ResourceContext::NoteAbsent(const void* object, std::string_view key) {
    auto& keys = m_absent[object];
    if (keys.find(key) == keys.end()) keys.emplace(key);
}

// Only the entry's presence is tested later, not its value.
void ResourceContext::MarkAllRead(const void* object) { m_allRead[object] = true; }

void ResourceContext::CheckAllRead() const {
    for (const Tracked& tracked : m_tracked) {
        if (m_allRead.count(tracked.object)) continue;
        const Json& object = *static_cast<const Json*>(tracked.object);
        if (!object.is_object()) continue;
        // Stays at end() when nothing was read from the object; its first member then fails below.
        auto read = m_read.find(tracked.object);
        for (const auto& member : object.items()) {
            if (read != m_read.end() && read->second.count(member.key())) continue;
            const std::string place = resources_internal::AppendPointer(tracked.place, member.key());
            const std::string& owner = OwnerOf(tracked.object);
            // Whatever the reader asked for, found or not, is what the misspelt key likely meant.
            std::vector<std::string> asked;
            // If "radius" was asked for and "raduis" is in the file, "radius" is among the names
            // offered to DidYouMean.
            if (read != m_read.end()) asked.assign(read->second.begin(), read->second.end());
            if (auto absent = m_absent.find(tracked.object); absent != m_absent.end()) {
                asked.insert(asked.end(), absent->second.begin(), absent->second.end());
            }
            throw ResourceError(Where(place) + ": '" + member.key() + "' is not a property of " +
                                (owner.empty() ? std::string("this object") : owner) +
                                resources_internal::DidYouMean(member.key(), asked));
        }
    }
}

void ResourceContext::AddReference(Handle<GameObject>& field, std::string path, std::string place) {
    m_pending.push_back({&field, std::move(path), std::move(place)});
}

void ResourceContext::ResolveReferences(GameObject& root) {
    // Takes the queue out first, so a second call does not write to these fields again.
    const std::vector<Reference> pending = std::move(m_pending);
    m_pending.clear();
    for (const Reference& reference : pending) {
        // An empty path keeps this default, the root itself.
        GameObject* target = &root;
        if (!reference.path.empty()) {
            Transform* found = root.transform().Find(reference.path);
            if (!found) {
                std::string message = Where(reference.place) + ": no object at '" + reference.path +
                                      "' below the root '" + root.name() + "'";
                const std::string rootPrefix = root.name() + "/";
                // Tested only after the lookup failed, so a child that shares the root's name
                // still resolves. With a root "Player", the path "Player/Arm" earns the hint.
                if (reference.path.rfind(rootPrefix, 0) == 0) {
                    message += " (paths start below the root: leave out '" + rootPrefix + "')";
                }
                // References earlier in the queue have already been set by now.
                throw ResourceError(message);
            }
            target = &found->gameObject();
        }
        *reference.field = Handle<GameObject>(target);
    }
}

}  // namespace tw
