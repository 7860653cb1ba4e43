/*
 * Each call looks up the engine widget on the adapter's own object and passes the value through,
 * keeping no pointer between calls. When the widget is absent, setters do nothing and getters
 * return an empty value.
 */
#include "game/ui/SceneryWidgetAdapters.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tw::game {

void UiTextLabel::SetText(const std::string& text) {
    if (Text* widget = gameObject().GetComponent<Text>()) widget->SetText(text);
}

UvRect UiRawImageUv::uvRect() const {
    const RawImage* widget = gameObject().GetComponent<RawImage>();
    if (!widget) return {};
    const Vector4& rect = widget->uvRect();
    // The vector's z and w carry width and height; SetUvRect packs them in the same order, so a
    // read followed by a write changes nothing.
    return {rect.x, rect.y, rect.z, rect.w};
}

void UiRawImageUv::SetUvRect(const UvRect& rect) {
    if (RawImage* widget = gameObject().GetComponent<RawImage>()) {
        widget->SetUvRect({rect.x, rect.y, rect.width, rect.height});
    }
}

const std::string& UiBackgroundImage::sprite() const {
    // The function returns a reference, so the fallback must outlive the call.
    static const std::string none;
    const Image* widget = gameObject().GetComponent<Image>();
    return widget ? widget->picture() : none;
}

void UiBackgroundImage::SetSprite(const std::string& sprite) {
    if (Image* widget = gameObject().GetComponent<Image>()) widget->SetPicture(sprite);
}

void UiBackgroundImage::SetColor(const Color& color) {
    if (Image* widget = gameObject().GetComponent<Image>()) widget->SetColor(color);
}

void UiInterfaceRect::SetOffsetMax(const Vector2& offset) {
    if (RectTransform* rect = gameObject().GetComponent<RectTransform>()) rect->SetOffsetMax(offset);
}

}  // namespace tw::game
