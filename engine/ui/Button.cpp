/*
 * Runs the bound handler, if any, before OnClick's subscribers.
 */
#include "engine/ui/Button.h"

namespace tw {

void Button::OnActivate() {
    if (m_handler) m_handler();
    OnClick.Invoke();
}

}  // namespace tw
