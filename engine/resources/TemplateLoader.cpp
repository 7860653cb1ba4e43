// Templates on disk: one JSON object per file, describing the root object.
//
//   { "name": "PlayerBall", "tag": "Player", "layer": 8, "active": true,
//     "position": [0, 0.5, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "SphereCollider", "radius": 0.5 },
//                     { "type": "Rigidbody", "mass": 1, "enabled": false } ],
//     "children": [ { "name": "Model", "components": [ ... ], "children": [ ... ] },
//                   { "template": "Pieces/Domino", "name": "D1", "position": [0, 0, 2] } ] }
//
// Every key is optional. "name" defaults to the file's name for the root and to
// "GameObject" for a child; "tag" to "Untagged"; "layer" (0 to 31) to 0; "active" to
// true; the pose to the identity. "rotation" is Euler angles in degrees (z, then x,
// then y). Names may not contain '/', which separates names in object paths.
//
// A component is an object with "type" (a name known to ComponentRegistry), an
// optional "enabled", and the properties its type reads through PropertyReader.
//
// A child with "template" is a copy of that template (by resource name); only the
// copy's name, tag, layer, active flag and pose may be given beside it. A template
// that ends up containing itself is an error.
//
// Typos must not pass silently: a key that is not listed above, and a component
// property that its type did not read, are errors, as are unknown component types,
// values of the wrong kind, and object references ("target": "Level/BallPos", a path
// from the root) that name nothing.

#include "engine/resources/internal/TemplateLoader.h"

#include <algorithm>
#include <span>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/PropertyReader.h"
#include "engine/resources/internal/Suggestion.h"

namespace tw::resources_internal {

namespace {

constexpr std::string_view kObjectKeys[] = {"name",     "tag",   "layer",      "active",  "position",
                                            "rotation", "scale", "components", "children"};
constexpr std::string_view kTemplateChildKeys[] = {"template", "name",     "tag",      "layer",
                                                   "active",   "position", "rotation", "scale"};

std::string Join(std::span<const std::string_view> words) {
    std::string joined;
    for (const std::string_view word : words) {
        if (!joined.empty()) joined += ", ";
        joined += word;
    }
    return joined;
}

class TemplateBuilder {
public:
    TemplateBuilder(std::shared_ptr<ResourceContext> context, const NestedTemplates& nested)
        : m_context(std::move(context)), m_nested(nested) {}

    std::unique_ptr<Template> Build(const Json& document, std::string defaultName) {
        if (!document.is_object())
            Fail("", "expected an object describing the template's root, got " + Describe(document));
        CheckKeys(document, "", kObjectKeys);
        auto built = std::make_unique<Template>(ReadName(document, "", std::move(defaultName)));
        m_template = built.get();
        Fill(built->root(), document, "");
        m_context->CheckAllRead();
        m_context->ResolveReferences(built->root());
        return built;
    }

private:
    [[noreturn]] void Fail(const std::string& place, std::string_view message) const {
        throw ResourceError(m_context->Where(place) + ": " + std::string(message));
    }

    void CheckKeys(const Json& description, const std::string& place, std::span<const std::string_view> allowed) const {
        const bool templateChild = description.contains("template");
        for (const auto& member : description.items()) {
            const std::string& key = member.key();
            if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
            if (templateChild && (key == "components" || key == "children")) {
                Fail(AppendPointer(place, key),
                     "a copy of another template takes no " + key + " of its own; add them to that template");
            }
            const std::vector<std::string> candidates(allowed.begin(), allowed.end());
            Fail(AppendPointer(place, key),
                 "unknown key '" + key + "'" + DidYouMean(key, candidates) + "; allowed: " + Join(allowed));
        }
    }

    std::string ReadName(const Json& description, const std::string& place, std::string name) const {
        PropertyReader settings(&description, m_context, place);
        settings.Read("name", name);
        if (name.find('/') != std::string::npos) {
            settings.Fail("name", "object names may not contain '/', which separates the names in object paths");
        }
        return name;
    }

    /// Tag, layer, active flag and pose; the name is given when the object is made.
    void ApplySettings(GameObject& object, const Json& description, const std::string& place) const {
        PropertyReader settings(&description, m_context, place);
        std::string tag = object.tag();
        settings.Read("tag", tag);
        object.SetTag(std::move(tag));
        int layer = object.layer();
        settings.Read("layer", layer);
        if (layer < 0 || layer > 31) settings.Fail("layer", "a layer is 0 to 31, got " + std::to_string(layer));
        object.SetLayer(layer);
        bool active = object.activeSelf();
        settings.Read("active", active);
        object.SetActive(active);

        Transform& transform = object.transform();
        Vector3 position = transform.localPosition();
        settings.Read("position", position);
        transform.SetLocalPosition(position);
        Quaternion rotation = transform.localRotation();
        settings.Read("rotation", rotation);
        transform.SetLocalRotation(rotation);
        Vector3 scale = transform.localScale();
        settings.Read("scale", scale);
        transform.SetLocalScale(scale);
    }

    void Fill(GameObject& object, const Json& description, const std::string& place) {
        ApplySettings(object, description, place);
        if (auto components = description.find("components"); components != description.end()) {
            AddComponents(object, *components, AppendPointer(place, "components"));
        }
        if (auto children = description.find("children"); children != description.end()) {
            AddChildren(object, *children, AppendPointer(place, "children"));
        }
    }

    void AddComponents(GameObject& object, const Json& list, const std::string& place) {
        if (!list.is_array()) Fail(place, "expected an array of components, got " + Describe(list));
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& description = list[i];
            const std::string elementPlace = AppendPointer(place, i);
            if (!description.is_object())
                Fail(elementPlace, "expected a component (an object), got " + Describe(description));
            auto type = description.find("type");
            if (type == description.end()) Fail(elementPlace, "a component needs a \"type\"");
            if (!type->is_string())
                Fail(AppendPointer(elementPlace, "type"), "expected a component type name, got " + Describe(*type));
            const std::string& typeName = type->get_ref<const std::string&>();
            const ComponentRegistry::Factory* factory = ComponentRegistry::Find(typeName);
            if (!factory) {
                Fail(elementPlace, "unknown component type '" + typeName + "'" +
                                       DidYouMean(typeName, ComponentRegistry::RegisteredTypes()));
            }

            m_context->Track(&description, elementPlace, typeName);
            m_context->MarkRead(&description, "type");
            const PropertyReader properties(&description, m_context, elementPlace);
            bool enabled = true;
            properties.Read("enabled", enabled);
            std::unique_ptr<Component> component;
            try {
                component = (*factory)(properties);
            } catch (const ResourceError&) {
                throw;
            } catch (const std::exception& error) {
                Fail(elementPlace, typeName + " could not read its properties: " + error.what());
            }
            if (!component) Fail(elementPlace, "the factory of " + typeName + " made no component");
            component->SetEnabled(enabled);
            object.AttachComponent(std::move(component));
        }
    }

    void AddChildren(GameObject& parent, const Json& list, const std::string& place) {
        if (!list.is_array()) Fail(place, "expected an array of child objects, got " + Describe(list));
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& description = list[i];
            const std::string elementPlace = AppendPointer(place, i);
            if (!description.is_object()) Fail(elementPlace, "expected a child object, got " + Describe(description));
            if (description.contains("template")) {
                AddTemplateChild(parent, description, elementPlace);
                continue;
            }
            CheckKeys(description, elementPlace, kObjectKeys);
            GameObject& child = m_template->CreateObject(ReadName(description, elementPlace, "GameObject"), &parent);
            Fill(child, description, elementPlace);
        }
    }

    void AddTemplateChild(GameObject& parent, const Json& description, const std::string& place) {
        CheckKeys(description, place, kTemplateChildKeys);
        const Json& name = description.at("template");
        const std::string namePlace = AppendPointer(place, "template");
        if (!name.is_string()) Fail(namePlace, "expected the name of a template, got " + Describe(name));
        const Template& source = m_nested(name.get_ref<const std::string&>(), m_context->Where(namePlace));

        CloneMap map;
        std::vector<Component*> copies;
        GameObject& copy = CopyTree(source.root(), parent, map, copies);
        for (Component* component : copies) component->RemapClonedFields(map);
        copy.SetName(ReadName(description, place, copy.name()));
        ApplySettings(copy, description, place);
    }

    GameObject& CopyTree(const GameObject& original, GameObject& parent, CloneMap& map,
                         std::vector<Component*>& copies) {
        GameObject& copy = m_template->CreateObject(original.name(), &parent);
        copy.SetTag(original.tag());
        copy.SetLayer(original.layer());
        copy.SetActive(original.activeSelf());
        copy.transform().SetLocalPosition(original.transform().localPosition());
        copy.transform().SetLocalRotation(original.transform().localRotation());
        copy.transform().SetLocalScale(original.transform().localScale());
        map.Add(original, copy);
        for (const auto& component : original.components()) {
            Component& cloned = copy.AttachComponent(component->Clone());
            map.Add(*component, cloned);
            copies.push_back(&cloned);
        }
        for (const Transform* child : original.transform().children()) CopyTree(child->gameObject(), copy, map, copies);
        return copy;
    }

    std::shared_ptr<ResourceContext> m_context;
    const NestedTemplates& m_nested;
    Template* m_template = nullptr;
};

}  // namespace

std::unique_ptr<Template> BuildTemplate(const Json& document, const std::shared_ptr<ResourceContext>& context,
                                        std::string defaultName, const NestedTemplates& nested) {
    return TemplateBuilder(context, nested).Build(document, std::move(defaultName));
}

}  // namespace tw::resources_internal
