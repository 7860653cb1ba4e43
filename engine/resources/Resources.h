#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Result.h"
#include "engine/core/Template.h"
#include "engine/resources/PropertyReader.h"

namespace tw {

/// The game's resources, found by name below one assets folder. A name is a path of
/// folder and file names without the extension, separated by '/': "Player/PlayerBall"
/// is <root>/Player/PlayerBall.json. Names may contain spaces ("Game Setting"), but
/// never leave the root: no "..", "." or empty parts, no leading '/', no '\'.
///
/// Templates and configuration assets are loaded once and kept for the process;
/// the pointers stay valid until UnloadAll. Loading happens on the main thread.
///
/// A resource that cannot be loaded gives an error of one line naming the file and
/// the place in it; nothing is thrown to the caller.
class Resources {
public:
    /// The assets folder; names are looked up below it from now on. Resources
    /// already loaded stay loaded.
    static void SetRoot(std::string folder);
    static const std::string& root();
    /// Folders searched, in order, for a file the root does not have: the assets the
    /// build generates live outside the source tree.
    static void SetFallbackRoots(std::vector<std::string> folders);

    /// The template <root>/<name>.json (see engine/resources/README.md for its form),
    /// or nullptr with the reason logged as an error.
    static const Template* LoadTemplate(std::string_view name);
    /// The same, with the reason given back rather than logged.
    static Result<const Template*> TryLoadTemplate(std::string_view name);

    /// The configuration asset <root>/<name>.json read into a default-constructed T
    /// through `void T::Read(const PropertyReader&)`, so absent keys keep T's defaults
    /// and a key T does not read is an error. nullptr with the reason logged on failure.
    template <class T>
    static const T* LoadConfig(std::string_view name) {
        Result<const T*> loaded = TryLoadConfig<T>(name);
        if (!loaded) {
            Log::Error(loaded.error());
            return nullptr;
        }
        return *loaded;
    }
    /// The same, with the reason given back rather than logged.
    template <class T>
    static Result<const T*> TryLoadConfig(std::string_view name) {
        ConfigFactory factory = [](const PropertyReader& properties) -> std::shared_ptr<const void> {
            auto config = std::make_shared<T>();
            config->Read(properties);
            return config;
        };
        Result<const void*> loaded = TryLoadConfig(name, typeid(T), factory);
        if (!loaded) return Error{loaded.error()};
        return static_cast<const T*>(*loaded);
    }

    /// A configuration file outside the resources (a tool's source file, say) read
    /// like LoadConfig, but not kept; an error "file:line:col: ..." on failure.
    template <class T>
    static Result<std::shared_ptr<const T>> ReadConfigFile(const std::string& path) {
        ConfigFactory factory = [](const PropertyReader& properties) -> std::shared_ptr<const void> {
            auto config = std::make_shared<T>();
            config->Read(properties);
            return config;
        };
        Result<std::shared_ptr<const void>> read = ReadConfigFile(path, factory);
        if (!read) return Error{read.error()};
        return std::static_pointer_cast<const T>(*read);
    }

    /// The bytes of <root>/<name>.<extension> unchanged (text or not), or nullopt
    /// with the reason logged.
    static std::optional<std::string> LoadText(std::string_view name, std::string_view extension);
    /// Whether <root>/<name>.<extension> is a file; false for a name that leaves the root.
    static bool Exists(std::string_view name, std::string_view extension);
    /// The full path of <root>/<name>.<extension> when it is a file, for libraries
    /// that open files themselves; nullopt otherwise.
    static std::optional<std::string> Locate(std::string_view name, std::string_view extension);

    /// Forgets every loaded template and configuration (for tests and tools).
    static void UnloadAll();

    using ConfigFactory = std::shared_ptr<const void> (*)(const PropertyReader&);

private:
    static Result<const void*> TryLoadConfig(std::string_view name, const std::type_info& type, ConfigFactory factory);
    static Result<std::shared_ptr<const void>> ReadConfigFile(const std::string& path, ConfigFactory factory);
};

}  // namespace tw
