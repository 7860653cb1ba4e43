/*
 * Loads clip files by name and keeps each clip under its located path, so that later loads share
 * it until ForgetAll. Templates come in through the two ReadField overloads: listed names go
 * through Load and its cache, while inline clips are parsed on the spot and never enter it. Load
 * returns its errors, and ReadField turns them into a failure of the template at the key
 * concerned.
 */
#include "engine/ui/AnimationClipLoader.h"

#include <map>
#include <optional>

#include "engine/resources/PropertyReader.h"
#include "engine/resources/Resources.h"
#include "engine/ui/AnimationClip.h"

namespace tw {

namespace {

/// By file path, so that a changed assets root never mixes up two files.
std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>& LoadedClips() {
    // Built at the first call, so it is ready even for a caller that runs during static
    // initialisation.
    static std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
    return clips;
}

}  // namespace

Result<std::shared_ptr<const AnimationClip>> AnimationClipLoader::Load(std::string_view name) {
    const std::string resource = std::string(kFolder) + "/" + std::string(name);
    const std::optional<std::string> path = Resources::Locate(resource, "json");
    if (!path) {
        return Error{"no animation clip '" + std::string(name) + "' (" + Resources::root() + "/" + resource +
                     ".json is not a file)"};
    }
    auto& clips = LoadedClips();
    if (auto kept = clips.find(*path); kept != clips.end()) return kept->second;
    Result<std::shared_ptr<const AnimationClip>> read = Resources::ReadConfigFile<AnimationClip>(*path);
    // A failed read is not kept, so the next Load of this name tries the file again.
    if (!read) return Error{read.error()};
    clips.emplace(*path, *read);
    return *read;
}

void AnimationClipLoader::ForgetAll() { LoadedClips().clear(); }

void ReadField(const PropertyReader& properties, std::string_view key, AnimationClipFiles& files) {
    std::vector<std::string> names;
    properties.Read(key, names);
    for (const std::string& name : names) {
        Result<std::shared_ptr<const AnimationClip>> clip = AnimationClipLoader::Load(name);
        // The next line dereferences the clip, so it counts on Fail throwing rather than
        // returning.
        if (!clip) properties.Fail(key, clip.error());
        files.clips.push_back({name, *clip});
    }
}

void ReadField(const PropertyReader& properties, std::string_view key, InlineAnimationClips& inlineClips) {
    for (const PropertyReader& element : properties.Elements(key)) {
        NamedAnimationClip named;
        element.Read("name", named.name);
        if (named.name.empty()) element.Fail({}, "an inline clip needs a \"name\"");
        // Filled while still mutable, then handed over as a pointer to const.
        auto clip = std::make_shared<AnimationClip>();
        clip->Read(element);
        named.clip = std::move(clip);
        inlineClips.clips.push_back(std::move(named));
    }
}

}  // namespace tw
