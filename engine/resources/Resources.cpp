/*
 * Turns resource names into file paths, reads the files and caches what is built from them. A
 * template load goes from FilePath through ReadFile and ParseJson to BuildTemplate, which calls
 * back into LoadNestedTemplate for a template used inside another, so loads can recurse.
 * Configurations share the path and parsing steps but are built by a factory passed in by the
 * caller. The helpers throw ResourceError, and the public loading functions turn it into a Result,
 * a log line or an empty value. The root, the caches and the stack of running loads live in one
 * static State used without locking.
 */
#include "engine/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "engine/resources/ResourceContext.h"
#include "engine/resources/internal/JsonDocument.h"
#include "engine/resources/internal/TemplateLoader.h"

namespace tw {

using resources_internal::Json;

namespace {

/// A name that names no file. Kept apart from other faults so that a template
/// naming a missing one reports the place of that name.
class MissingFile : public ResourceError {
public:
    using ResourceError::ResourceError;
};

// Both caches own their objects through smart pointers, so adding entries does not move an object
// whose address was already handed out.
struct State {
    std::string root = "assets";
    /// Searched after the root, in order: assets the build generates (sounds, icons).
    std::vector<std::string> fallbackRoots;
    /// By file path, so that changing the root never mixes up two files.
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates;
    /// By type and file path.
    std::map<std::string, std::shared_ptr<const void>, std::less<>> configs;
    /// Templates being built, outermost first, to catch one that contains itself.
    std::vector<std::string> loadingFiles;
    // Parallel to loadingFiles: files are compared to find a cycle, names are printed to describe
    // it. Both must be pushed and popped together.
    std::vector<std::string> loadingNames;
};

// Built on the first call, so it is ready even if another static initializer asks for it.
State& TheState() {
    static State state;
    return state;
}

/// Why a resource name is unacceptable, or "" when it is fine.
std::string NameProblem(std::string_view name) {
    if (name.empty()) return "the resource name is empty";
    const std::string quoted = "resource name '" + std::string(name) + "'";
    if (name.find('\0') != std::string_view::npos) return quoted + " contains a NUL character";
    if (name.front() == '/') return quoted + " is absolute; names are relative to the assets folder";
    if (name.find('\\') != std::string_view::npos) return quoted + " contains '\\'; separate folders with '/'";
    size_t start = 0;
    // Uses <= so that a trailing slash is still examined: for "a/" the second round starts at 2,
    // equal to the size, and finds an empty part, which is refused. For "a" the next start is 2,
    // past the size of 1, and the loop ends.
    while (start <= name.size()) {
        const size_t slash = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, slash - start);
        if (part == "..") return quoted + " leaves the assets folder ('..' is not allowed)";
        if (part == "." || part.empty()) return quoted + " has an empty or '.' part";
        start = slash + 1;
    }
    return {};
}

// Returns "" when acceptable. An inner dot is fine, so "tar.gz" passes, while "", ".json", "a/b"
// and "a..b" are refused.
std::string ExtensionProblem(std::string_view extension) {
    const bool plain = !extension.empty() && extension.front() != '.' &&
                       extension.find_first_of("/\\") == std::string_view::npos &&
                       extension.find("..") == std::string_view::npos;
    return plain ? std::string() : "file extension '" + std::string(extension) + "' is not a plain extension";
}

/// <root>/<name>.<extension>; throws ResourceError for a name that leaves the root.
std::string FilePath(std::string_view name, std::string_view extension) {
    std::string problem = NameProblem(name);
    if (problem.empty()) problem = ExtensionProblem(extension);
    if (!problem.empty()) throw ResourceError(problem);
    std::string file(name);
    file += '.';
    file += extension;
    const State& state = TheState();
    auto under = [&file](const std::string& root) {
        // An empty root leaves the path relative to the working directory.
        return root.empty() ? file : (std::filesystem::path(root) / file).generic_string();
    };
    const std::string primary = under(state.root);
    // The root wins whenever it has the file. If no folder has it, the path under the root is
    // returned, so a later "no such file" message names the main assets folder.
    for (const std::string& fallback : state.fallbackRoots) {
        std::error_code error;
        if (std::filesystem::is_regular_file(primary, error)) break;
        const std::string candidate = under(fallback);
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return primary;
}

// The error_code overload reports a failed lookup as false instead of throwing.
bool IsFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::string ReadFile(const std::string& path, std::string_view name, std::string_view extension) {
    if (!IsFile(path)) {
        std::string message = path + ": no such file";
        const std::string suffix = "." + std::string(extension);
        // Adds a hint when the caller wrote the extension as part of the name: "Player/Ball.json"
        // is looked up as "Player/Ball.json.json".
        if (name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix) {
            message += " (resource names leave out the " + suffix + " extension)";
        }
        throw MissingFile(message);
    }
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream contents;
    contents << stream.rdbuf();
    // A stream that failed to open has its fail bit set without end-of-file and is reported here.
    // An empty file sets the fail bit of contents instead, which is not tested, so it yields "".
    if (!stream && !stream.eof()) throw ResourceError(path + ": could not be read");
    return contents.str();
}

// The part after the last slash, "PlayerBall" for "Player/PlayerBall"; it becomes the default name
// of the template's root object.
std::string BaseName(std::string_view name) {
    const size_t slash = name.rfind('/');
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

/// Marks a template as being built for as long as it is in scope.
class LoadingGuard {
public:
    LoadingGuard(std::string file, std::string name) {
        TheState().loadingFiles.push_back(std::move(file));
        TheState().loadingNames.push_back(std::move(name));
    }
    LoadingGuard(const LoadingGuard&) = delete;
    LoadingGuard& operator=(const LoadingGuard&) = delete;
    // Runs during exception unwinding too, so a failed build does not stay on the stack and pass
    // for a cycle in the next load.
    ~LoadingGuard() {
        TheState().loadingFiles.pop_back();
        TheState().loadingNames.pop_back();
    }
};

// Declared early because it and LoadNestedTemplate call each other.
const Template& LoadTemplateOrThrow(std::string_view name);

// The callback BuildTemplate uses for a "template" child. `where` is the place of the reference in
// the outer file, and it is added to whatever goes wrong inside.
const Template& LoadNestedTemplate(std::string_view name, const std::string& where) {
    // FilePath would refuse the same name, but its message would lack the place.
    if (std::string problem = NameProblem(name); !problem.empty()) throw ResourceError(where + ": " + problem);
    const State& state = TheState();
    const std::string path = FilePath(name, "json");
    // A template enters the cache only once it is complete, so without this test a cycle would
    // recurse until the stack ran out. Comparing paths means each file counts once, whatever name
    // led to it.
    for (const std::string& loading : state.loadingFiles) {
        if (loading != path) continue;
        std::string cycle;
        // If A uses B and B uses A, the names on the stack are A and B, and the message reads "A
        // -> B -> A".
        for (const std::string& each : state.loadingNames) cycle += each + " -> ";
        throw ResourceError(where + ": template cycle: " + cycle + std::string(name));
    }
    try {
        return LoadTemplateOrThrow(name);
    } catch (const MissingFile& error) {
        // Must come before the ResourceError handler, its base class. It rethrows a plain
        // ResourceError, so only the reference that directly names the missing file is reported
        // this way; outer templates add their own place below.
        throw ResourceError(where + ": no template '" + std::string(name) + "' (" + error.what() + ")");
    } catch (const ResourceError& error) {
        throw ResourceError(std::string(error.what()) + " (in template '" + std::string(name) + "' used at " + where +
                            ")");
    }
}

const Template& LoadTemplateOrThrow(std::string_view name) {
    State& state = TheState();
    const std::string path = FilePath(name, "json");
    // Only successful loads are stored, so a failed one is tried again on the next call.
    if (auto cached = state.templates.find(path); cached != state.templates.end()) return *cached->second;

    std::string text = ReadFile(path, name, "json");
    auto document = resources_internal::ParseJson(text, path);
    auto context = std::make_shared<ResourceContext>(path, std::move(text), ResourceContext::References::Allowed);
    // Property readers point at nodes inside the document, so the context has to hold on to it.
    context->KeepAlive(document);
    std::unique_ptr<Template> built;
    {
        // The inner scope takes this template off the stack as soon as it is built.
        LoadingGuard guard(path, std::string(name));
        built = resources_internal::BuildTemplate(*document, context, BaseName(name), LoadNestedTemplate);
    }
    const Template& loaded = *built;
    state.templates.emplace(path, std::move(built));
    return loaded;
}

/// Runs a load, turning its fault into the error of the result: faults stay inside
/// this module. `what` names the resource for a fault that does not name it itself.
template <class T, class Load>
Result<T> Capture(const std::string& what, Load load) {
    try {
        return load();
    } catch (const ResourceError& error) {
        return Error{error.what()};
    } catch (const std::exception& error) {
        return Error{what + ": " + error.what()};
    }
}

std::string Quoted(std::string_view name) { return "resource '" + std::string(name) + "'"; }

}  // namespace

// Cached entries are keyed by path, so a name that now leads to a different path is loaded afresh
// beside the old entry.
void Resources::SetRoot(std::string folder) { TheState().root = std::move(folder); }

void Resources::SetFallbackRoots(std::vector<std::string> folders) { TheState().fallbackRoots = std::move(folders); }

const std::string& Resources::root() { return TheState().root; }

Result<const Template*> Resources::TryLoadTemplate(std::string_view name) {
    return Capture<const Template*>(Quoted(name), [&] { return &LoadTemplateOrThrow(name); });
}

const Template* Resources::LoadTemplate(std::string_view name) {
    Result<const Template*> loaded = TryLoadTemplate(name);
    if (!loaded) {
        Log::Error(loaded.error());
        return nullptr;
    }
    return *loaded;
}

namespace {

/// Reads one configuration file's text through `factory`; every fault is a ResourceError.
std::shared_ptr<const void> ParseConfig(const std::string& path, std::string text, std::string_view name,
                                        Resources::ConfigFactory factory) {
    auto document = resources_internal::ParseJson(text, path);
    auto context = std::make_shared<ResourceContext>(path, std::move(text), ResourceContext::References::Forbidden);
    context->KeepAlive(document);
    if (!document->is_object()) {
        throw ResourceError(context->Where("") + ": expected an object of settings, got " +
                            resources_internal::Describe(*document));
    }
    // Tracking has to begin before the factory runs, so that CheckAllRead can afterwards report
    // the keys it did not read.
    context->Track(document.get(), "", std::string(name));
    const PropertyReader properties(document.get(), context, "");
    std::shared_ptr<const void> config;
    try {
        config = factory(properties);
    } catch (const ResourceError&) {
        // Passed on unchanged, since the handler below would put the file name in front a second
        // time.
        throw;
    } catch (const std::exception& error) {
        throw ResourceError(context->Where("") + ": " + error.what());
    }
    context->CheckAllRead();
    return config;
}

}  // namespace

Result<const void*> Resources::TryLoadConfig(std::string_view name, const std::type_info& type, ConfigFactory factory) {
    return Capture<const void*>(Quoted(name), [&]() -> const void* {
        State& state = TheState();
        const std::string path = FilePath(name, "json");
        // The type is part of the key, so one file read as two types gives two entries and the
        // cast in TryLoadConfig<T> matches the stored object.
        const std::string key = std::string(type.name()) + '\n' + path;
        if (auto cached = state.configs.find(key); cached != state.configs.end()) return cached->second.get();

        std::shared_ptr<const void> config = ParseConfig(path, ReadFile(path, name, "json"), name, factory);
        // Taken before the move; the object stays at this address while the cache owns it.
        const void* loaded = config.get();
        state.configs.emplace(key, std::move(config));
        return loaded;
    });
}

// The path is used as given, without name rules, root or cache. The file's stem only serves as a
// name in messages.
Result<std::shared_ptr<const void>> Resources::ReadConfigFile(const std::string& path, ConfigFactory factory) {
    return Capture<std::shared_ptr<const void>>(path, [&] {
        const std::string name = std::filesystem::path(path).stem().string();
        return ParseConfig(path, ReadFile(path, name, "json"), name, factory);
    });
}

std::optional<std::string> Resources::LoadText(std::string_view name, std::string_view extension) {
    try {
        const std::string path = FilePath(name, extension);
        return ReadFile(path, name, extension);
    } catch (const ResourceError& error) {
        Log::Error(error.what());
        return std::nullopt;
    }
}

std::optional<std::string> Resources::Locate(std::string_view name, std::string_view extension) {
    // Checked first because FilePath throws for a bad name, and here that is an ordinary "not
    // found".
    if (!NameProblem(name).empty() || !ExtensionProblem(extension).empty()) return std::nullopt;
    std::string path = FilePath(name, extension);
    if (!IsFile(path)) return std::nullopt;
    return path;
}

bool Resources::Exists(std::string_view name, std::string_view extension) {
    return Locate(name, extension).has_value();
}

void Resources::UnloadAll() {
    State& state = TheState();
    // A running build may hold a reference to a cached template it is copying from, and clearing
    // the cache would destroy it.
    if (!state.loadingFiles.empty()) {
        Log::Error("Resources::UnloadAll called while a template is loading; ignored");
        return;
    }
    state.templates.clear();
    state.configs.clear();
}

}  // namespace tw
