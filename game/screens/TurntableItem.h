#pragma once
#include "engine/core/Behaviour.h"
#include "game/core/ComponentRef.h"
#include "game/progress/AwardConfig.h"

namespace tw {
class Image;
class Text;
}  // namespace tw

namespace tw::game {

/// One slot of the lucky wheel: the award's picture and what it is worth.
class TurntableItem : public tw::Behaviour {
    TW_COMPONENT(TurntableItem)

public:
    ComponentRef<Image> Im_Icon;
    ComponentRef<Text> Label_Num;
    AwardConfig m_Config;

    template <class Field>
    static void ListFields(Field& field) {
        field("Im_Icon", &TurntableItem::Im_Icon);
        field("Label_Num", &TurntableItem::Label_Num);
    }

    /// A skin shows its own icon and the trial text; diamonds show their icon and amount.
    void Init(const AwardConfig& config);
};

}  // namespace tw::game
