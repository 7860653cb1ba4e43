#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/resources/ResourceError.h"

namespace tw {

class GameObject;

/// What the PropertyReaders of one file share while it loads: the file's name and
/// text (to turn a JSON pointer into line:column), the parsed document (kept alive
/// while any reader exists), which keys have been read, and the object references
/// waiting for the tree to be complete.
class ResourceContext {
public:
    enum class References { Allowed, Forbidden };

    ResourceContext(std::string fileName, std::string text, References references);
    ResourceContext(const ResourceContext&) = delete;
    ResourceContext& operator=(const ResourceContext&) = delete;

    const std::string& fileName() const { return m_fileName; }
    const std::string& text() const { return m_text; }

    /// "file:line:column" of the member or element a JSON pointer names (or of the
    /// deepest part of it that exists), or just "file" when the text is unknown.
    std::string Locate(std::string_view pointer) const;
    /// Locate(pointer) followed by ": pointer" when the pointer is not the root.
    std::string Where(std::string_view pointer) const;

    /// Keeps the parsed document alive as long as this context.
    void KeepAlive(std::shared_ptr<const void> document) { m_document = std::move(document); }

    // Bookkeeping of read keys, so that a misspelt property is an error.
    /// Asks for every key of `object` (a JSON object) to be read by the end of the load;
    /// `owner` names who reads it ("SphereCollider") in the error.
    void Track(const void* object, std::string place, std::string owner);
    bool IsTracked(const void* object) const { return m_owners.count(object) != 0; }
    /// The owner given to Track, or "" when the object is not tracked.
    const std::string& OwnerOf(const void* object) const;
    void MarkRead(const void* object, std::string_view key);
    /// Notes a key that was asked for but is absent: the likely meaning of a misspelt one.
    void NoteAbsent(const void* object, std::string_view key);
    void MarkAllRead(const void* object);
    /// Throws ResourceError for the first key, in file order, of a tracked object that
    /// nothing read.
    void CheckAllRead() const;

    // Object references, resolved once the whole tree is built.
    bool referencesAllowed() const { return m_references == References::Allowed; }
    /// Remembers that `field` (a member of a component being built) names the object at
    /// `path` below the template's root. The field must outlive ResolveReferences.
    void AddReference(Handle<GameObject>& field, std::string path, std::string place);
    /// Points every remembered field at its object; throws ResourceError naming a path
    /// that names nothing.
    void ResolveReferences(GameObject& root);

private:
    struct Tracked {
        const void* object;
        std::string place;
    };
    struct Reference {
        Handle<GameObject>* field;
        std::string path;
        std::string place;
    };

    std::string m_fileName;
    std::string m_text;
    References m_references;
    std::shared_ptr<const void> m_document;
    std::vector<Tracked> m_tracked;
    std::unordered_map<const void*, std::string> m_owners;
    std::unordered_map<const void*, std::set<std::string, std::less<>>> m_read;
    std::unordered_map<const void*, std::set<std::string, std::less<>>> m_absent;
    std::unordered_map<const void*, bool> m_allRead;
    std::vector<Reference> m_pending;
};

}  // namespace tw
