#pragma once
#include <map>
#include <utility>

#include "game/localization/CurrentLanguage.h"
#include "game/localization/LocalizationFieldAttribute.h"
#include "game/localization/SystemLanguage.h"

namespace tw::game {

/// A configuration asset holding one value of type T per language, each in a field
/// marked with its language (LocalizationFieldAttribute). A derived asset says which
/// language stands in for one it has no field for, and gives the map from language to
/// field, built once for its class by CreateTranslationFieldMap.
template <class T>
class LocalizationObject {
public:
    using TranslationField = T LocalizationObject::*;
    using TranslationMap = std::map<SystemLanguage, TranslationField>;

    virtual ~LocalizationObject() = default;

    /// The language read when the asset has no field for the one asked for.
    virtual SystemLanguage DefaultLanguage() const = 0;
    virtual const TranslationMap& TranslationFieldMap() const = 0;

    /// The map of TObj's table of marked fields (TObj::LocalizationFields()). Two
    /// fields marked with one language do not compile.
    template <class TObj>
    static TranslationMap CreateTranslationFieldMap() {
        constexpr auto fields = TObj::LocalizationFields();
        static_assert(!MarksOneLanguageTwice(fields), "two fields of a translation asset hold the same language");
        TranslationMap map;
        for (const auto& field : fields) {
            // Read only on a TObj (through its own TranslationFieldMap), which holds the member.
            map.emplace(field.attribute.language, static_cast<TranslationField>(field.member));
        }
        return map;
    }

    /// The value for the language texts are shown in (CurrentTextLanguage).
    T GetTranslation() const { return GetTranslation(CurrentTextLanguage()); }
    /// The value of the field for `language`, or of the default language's field when
    /// there is none; an empty value stays empty (no other language stands in). T{}
    /// when neither field exists.
    T GetTranslation(SystemLanguage language) const {
        const TranslationMap& map = TranslationFieldMap();
        auto found = map.find(language);
        if (found == map.end()) found = map.find(DefaultLanguage());
        if (found == map.end()) return T{};
        return this->*(found->second);
    }
    /// Stores `value` in the field for `language`; nothing when there is none.
    void SetTranslation(SystemLanguage language, T value) {
        const TranslationMap& map = TranslationFieldMap();
        if (auto found = map.find(language); found != map.end()) this->*(found->second) = std::move(value);
    }

    operator T() const { return GetTranslation(); }

protected:
    LocalizationObject() = default;
    LocalizationObject(const LocalizationObject&) = default;
    LocalizationObject& operator=(const LocalizationObject&) = default;
};

}  // namespace tw::game
