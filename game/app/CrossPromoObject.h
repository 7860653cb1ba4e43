#pragma once
#include <string_view>

#include "engine/core/Behaviour.h"

namespace tw {
class World;
}

namespace tw::game {

/// The persistent object "CrossPromoObj" that start-up makes once, to open the
/// platform's cross-promotion view when it first runs. The window manager reaches the
/// view through UIManagerSeams::CrossPromo and decides when it shows.
class CrossPromoObject final : public Behaviour {
    TW_COMPONENT(CrossPromoObject)
public:
    static constexpr std::string_view kObjectName = "CrossPromoObj";
    /// The native class a phone's plug-in opens.
    static constexpr std::string_view kNativeClass = "com.kestrel.utils.CrossPromo";

    /// Makes the object unless it already exists.
    static void Init(World& world);
    void Start() override;
};

}  // namespace tw::game
