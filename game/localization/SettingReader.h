#pragma once
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace tw::game {

/// Reads a configuration asset of the application once, by the resource name its type
/// gives (T::kResourceName), and holds a copy for the process that code may change
/// (start-up sets the language). A missing resource is reported and its defaults are
/// used; the game relies on the asset being there.
///
///   SettingReader<SettingAsset>::Asset().Language = SystemLanguage::ChineseSimplified;
template <class T>
class SettingReader {
public:
    static T& Asset() {
        static const std::unique_ptr<T> held = Load();
        return *held;
    }

private:
    static std::unique_ptr<T> Load() {
        const std::string name(T::kResourceName);
        if (!Resources::Exists(name, "json")) {
            Log::Error("Resources 资源目录中无法找到 配置文件 -> " + name);
            return std::make_unique<T>();
        }
        Result<const T*> loaded = Resources::TryLoadConfig<T>(name);
        if (!loaded) {
            Log::Error(loaded.error());
            return std::make_unique<T>();
        }
        return std::make_unique<T>(**loaded);
    }
};

}  // namespace tw::game
