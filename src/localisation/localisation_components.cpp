// Scene-file table of the localisation components, editor-set fields in
// declaration order.

#include "game_components.h"
#include "localisation/chinese_show.h"
#include "localisation/guoneishow.h"
#include "localisation/item_transalte.h"
#include "localisation/language_manager.h"
#include "localisation/loading_enable.h"
#include "localisation/numbered_text.h"
#include "localisation/translate_object.h"
#include "localisation/translate_object_enable.h"
#include "platform/resources/resource_fields.h"

namespace quiver {

// Ties the enum to its names through EnumTraits. The specialisation must be declared before any
// use that would instantiate FieldTraits for this enum, so it stands ahead of the table.
template <>
struct FieldTraits<Chinese_show::showType> : EnumTraits<Chinese_show::showType> {
    // The strings are separate from the enumerators, so renaming an enumerator leaves the name in
    // scene files alone as long as its string is kept.
    static std::vector<std::pair<std::string, Chinese_show::showType>> names() {
        return {{"chinese_show", Chinese_show::showType::chinese_show},
                {"english_show", Chinese_show::showType::english_show}};
    }
};

// Each entry pairs a type's name with its fields and, where given, the methods that can be reached
// by name. State that a component fills in itself is not listed: LanguageManager's languagType,
// spriteArr and ht come from onLoad. TranslateObject has an empty field list because it works on
// its own object and takes the rest from the language manager.
ComponentTable localisationComponents() {
    return {
        component<LanguageManager>("LanguageManager",
                                   {field("isChinese", &LanguageManager::isChinese),
                                    field("font", &LanguageManager::font),
                                    field("printTextArrr", &LanguageManager::printTextArrr)},
                                   {method("changeText", &LanguageManager::changeText)}),
        component<TranslateObject>("TranslateObject", {}),
        component<TranslateObject_enable>("TranslateObject_enable", {},
                                          {method("changetext", &TranslateObject_enable::changetext)}),
        component<ItemTransalte>("ItemTransalte", {field("transstr", &ItemTransalte::transstr),
                                                   field("trancsprite", &ItemTransalte::trancsprite)}),
        component<Chinese_show>("Chinese_show", {field("chinaShow", &Chinese_show::chinaShow)},
                                {method("showorhide", &Chinese_show::showorhide)}),
        component<guoneishow>("guoneishow", {field("loading", &guoneishow::loading)}),
        component<loadingEnable>("loadingEnable", {}, {method("dispear", &loadingEnable::dispear)}),
        component<NumberedText>("NumberedText",
                                {field("label", &NumberedText::label), field("pattern", &NumberedText::pattern),
                                 field("settingsKey", &NumberedText::settingsKey)}),
    };
}

}  // namespace quiver
