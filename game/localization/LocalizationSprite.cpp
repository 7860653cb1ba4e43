#include "game/localization/LocalizationSprite.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiResources.h"
#include "game/localization/SettingAsset.h"
#include "game/localization/SettingReader.h"

namespace tw::game {

namespace {

/// Picture sizes come from the files' headers, so an instance of the game's own answers
/// as the drawing layer's would; its fonts open only when asked for.
UiResources& PictureSizes() {
    static UiResources resources;
    return resources;
}

}  // namespace

void LocalizationSprite::SetSprites(std::string english, std::string chinese) {
    m_EnglishSprite = std::move(english);
    m_ChineseSprite = std::move(chinese);
}

const std::string& LocalizationSprite::GetLocalizationSprite() const {
    return IsChineseFamily(SettingReader<SettingAsset>::Asset().Language) ? m_ChineseSprite : m_EnglishSprite;
}

Image* LocalizationSprite::Widget() const {
    if (Image* named = m_Image.Get()) return named;
    return GetComponent<Image>();
}

void LocalizationSprite::Start() {
    Image* image = Widget();
    if (!image) return;
    image->SetPicture(GetLocalizationSprite());
    if (m_IsSetNativeSize) image->SetNativeSize(PictureSizes());
}

}  // namespace tw::game
