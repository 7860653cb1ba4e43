#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace tw {

class PropertyReader;
struct AnimationClip;

/// A clip under the name an Animation plays it by.
struct NamedAnimationClip {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
};

/// An Animation's clips that live in clip files, listed by name in its template:
/// `"clips": ["UIBtn_Click_ScaleBounce", "UI_PopIn"]`.
struct AnimationClipFiles {
    std::vector<NamedAnimationClip> clips;
};

/// An Animation's clips written in its template, each with its name:
/// `"inlineClips": [ { "name": "Wobble", "length": 0.5, "wrap": "Loop", "tracks": [...] } ]`.
struct InlineAnimationClips {
    std::vector<NamedAnimationClip> clips;
};

/// Clip files, assets/UI/Clips/<name>.json, read once and shared by every widget that
/// plays them (see AnimationClip for the form).
///
///   Result<std::shared_ptr<const AnimationClip>> bounce = AnimationClipLoader::Load("UIBtn_Click_ScaleBounce");
///   if (!bounce) return Error{"Button: " + bounce.error()};
class AnimationClipLoader {
public:
    static constexpr std::string_view kFolder = "UI/Clips";

    /// The clip file `name` below kFolder; an error naming the file and the place in it
    /// when the file is missing or malformed.
    static Result<std::shared_ptr<const AnimationClip>> Load(std::string_view name);
    /// Forgets the kept clips (for tests and tools); widgets keep the ones they hold.
    static void ForgetAll();
};

/// Loads each named file; a file that cannot be loaded fails the template with its reason.
void ReadField(const PropertyReader& properties, std::string_view key, AnimationClipFiles& files);
/// Reads each inline clip; one without a name, or a malformed one, fails the template.
void ReadField(const PropertyReader& properties, std::string_view key, InlineAnimationClips& inlineClips);

}  // namespace tw
