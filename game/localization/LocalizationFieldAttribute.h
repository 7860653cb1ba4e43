#pragma once
#include <cstddef>

#include "game/localization/SystemLanguage.h"

namespace tw::game {

/// Marks a field of a translation asset with the language it holds. C++ cannot look
/// fields up by their marks, so a translation asset lists its marked fields in a table,
/// once, and the table is checked when the class is compiled:
///
///   static constexpr auto LocalizationFields() {
///       return std::array{
///           MarkedField<Caption, std::string>{{SystemLanguage::English}, &Caption::English},
///           MarkedField<Caption, std::string>{{SystemLanguage::Chinese}, &Caption::Chinese}};
///   }
///
/// Only members of the asset's value type can be listed; a static member has no
/// member pointer, so it cannot be listed either.
struct LocalizationFieldAttribute {
    SystemLanguage language = SystemLanguage::Unknown;
};

/// One marked field: a member of type T of Owner, with its mark.
template <class Owner, class T>
struct MarkedField {
    LocalizationFieldAttribute attribute;
    T Owner::*member = nullptr;
};

/// Whether two fields of a table hold the same language, which would leave one of
/// them unreachable.
template <class Table>
constexpr bool MarksOneLanguageTwice(const Table& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        for (std::size_t j = i + 1; j < fields.size(); ++j) {
            if (fields[i].attribute.language == fields[j].attribute.language) return true;
        }
    }
    return false;
}

}  // namespace tw::game
