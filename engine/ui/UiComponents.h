#pragma once

namespace tw {

/// Lets templates name the layout components: RectTransform, Canvas, CanvasScaler,
/// CanvasGroup, HorizontalLayoutGroup, GridLayoutGroup and the widgets that draw: Image,
/// RawImage and Text. Call once at start-up.
///
///   { "name": "Menu", "components": [ { "type": "Canvas", "sortingOrder": 2 },
///                                     { "type": "CanvasScaler" }, { "type": "RectTransform" } ],
///     "children": [ { "name": "Play", "components": [
///         { "type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
///           "pivot": [0.5, 0], "anchoredPosition": [0, 160], "sizeDelta": [600, 180] } ] } ] }
void RegisterUiComponents();

}  // namespace tw
