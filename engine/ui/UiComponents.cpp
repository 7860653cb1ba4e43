// Template reading for the layout components' own field types, kept apart from the
// components so that their own files need nothing from the resources module.
#include "engine/ui/UiComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/PropertyReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ReservedScreenArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimation.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace tw {

// A component that templates should be able to name needs a line here. Selectable, the base of
// Toggle, has no entry of its own. The ReadField overloads below serve the enum fields of these
// components, chosen by the type of the last parameter; the one for Animation's clock sits with
// Animation.
void RegisterUiComponents() {
    ComponentRegistry::Register<RectTransform>();
    ComponentRegistry::Register<Canvas>();
    ComponentRegistry::Register<CanvasScaler>();
    ComponentRegistry::Register<CanvasGroup>();
    ComponentRegistry::Register<HorizontalLayoutGroup>();
    ComponentRegistry::Register<GridLayoutGroup>();
    ComponentRegistry::Register<Image>();
    ComponentRegistry::Register<RawImage>();
    ComponentRegistry::Register<Text>();
    ComponentRegistry::Register<Animation>();
    ComponentRegistry::Register<ScrollRect>();
    ComponentRegistry::Register<Button>();
    ComponentRegistry::Register<Toggle>();
    ComponentRegistry::Register<ToggleGroup>();
    ComponentRegistry::Register<RectMask>();
    ComponentRegistry::Register<ReservedAreaInset>();
}

void ReadField(const PropertyReader& properties, std::string_view key, Alignment& alignment) {
    // No values stand beside the names, so a name's place is all that ties it to an enumerator,
    // here and in the lists below: a new enumerator needs its name at the same place. This list
    // runs row by row from the top, three to a row, which puts MiddleRight at 1 * 3 + 2 = 5.
    properties.ReadEnum(key, alignment,
                        {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                         "LowerLeft", "LowerCenter", "LowerRight"});
}

void ReadField(const PropertyReader& properties, std::string_view key, GridLayoutGroup::Corner& corner) {
    // Corners only, so the places differ from those in Alignment's list: LowerLeft is 2 here and 6
    // there.
    properties.ReadEnum(key, corner, {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"});
}

void ReadField(const PropertyReader& properties, std::string_view key, GridLayoutGroup::Constraint& constraint) {
    properties.ReadEnum(key, constraint, {"Flexible", "FixedColumnCount"});
}

}  // namespace tw

namespace tw {

void ReadField(const PropertyReader& properties, std::string_view key, Image::Type& type) {
    properties.ReadEnum(key, type, {"Simple", "Sliced", "Filled"});
}

void ReadField(const PropertyReader& properties, std::string_view key, Image::FillMethod& method) {
    properties.ReadEnum(key, method, {"Horizontal", "Radial360"});
}

}  // namespace tw

namespace tw {

void ReadField(const PropertyReader& properties, std::string_view key, Selectable::Transition& transition) {
    // Tint and picture swap together have a name of their own, as the field takes a single name.
    properties.ReadEnum(key, transition, {"None", "ColorTint", "PictureSwap", "ColorTintAndPictureSwap"});
}

}  // namespace tw
