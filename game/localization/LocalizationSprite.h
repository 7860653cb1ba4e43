#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "game/core/ComponentRef.h"

namespace tw::game {

/// Puts the picture of the current language on the Image widget beside it, once, when
/// it first runs: the Chinese one for the Chinese family, the English one otherwise.
///
///   { "type": "Image" },
///   { "type": "LocalizationSprite", "m_EnglishSprite": "UI/Title_en",
///     "m_ChineseSprite": "UI/Title_zh", "m_IsSetNativeSize": true }
///
/// `m_Image` may name the widget's object by path, and is otherwise the Image on the
/// same object; with `m_IsSetNativeSize` the widget takes the picture's own size.
class LocalizationSprite : public Component {
    TW_COMPONENT(LocalizationSprite)
public:
    template <class Field>
    static void ListFields(Field& field) {
        field("m_Image", &LocalizationSprite::m_Image);
        field("m_IsSetNativeSize", &LocalizationSprite::m_IsSetNativeSize);
        field("m_EnglishSprite", &LocalizationSprite::m_EnglishSprite);
        field("m_ChineseSprite", &LocalizationSprite::m_ChineseSprite);
    }

    void SetImage(Image* image) { m_Image = ComponentRef<Image>(image); }
    void SetSprites(std::string english, std::string chinese);
    void SetNativeSizeOnStart(bool resize) { m_IsSetNativeSize = resize; }

    /// The picture for SettingAsset's language.
    const std::string& GetLocalizationSprite() const;

    void Start() override;

private:
    Image* Widget() const;

    ComponentRef<Image> m_Image;
    bool m_IsSetNativeSize = false;
    std::string m_EnglishSprite;
    std::string m_ChineseSprite;
};

}  // namespace tw::game
