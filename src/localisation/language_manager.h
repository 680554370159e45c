#pragma once
// The language state: one live manager per process (the first loaded; later
// copies finish their on-load step and are removed at the end of that frame),
// kept across scene loads. On load it asks the host once for the phone's
// language code, notes the scenes' authoring language and loads the localised
// sprites. It answers the language type and single-text lookups, and runs the
// translation pass over a panel.
//
// Language types: 1 Chinese, 2 English, 3 to 8 other languages without texts
// of their own. `changeType` is the lookup's search column and the authoring
// language (2 English, 1 Chinese); once 1 it stays 1 for the process.
//
// Every class-wide query reads `_instance` through live(): with no manager
// loaded the caller's step ends with a clear error in the engine log.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/process_state.h"
#include "platform/core/scene_object.h"
#include "platform/resources/sprite.h"

namespace quiver {

class Button;
class Image;

class LanguageManager : public Behaviour<LanguageManager> {
public:
    // Searched in this order; spriteArr ends up holding the last folder's sprites.
    static constexpr std::string_view kSpriteFolders[] = {"chinese/Textures", "chinese/Textures/LevelIcon",
                                                          "chinese/UI 2.0", "chinese/UI 2.0/2.0"};

    inline static ClassWide<Ref<LanguageManager>> _instance{"LanguageManager._instance"};
    // The host's language code; stays 1 when the host does not answer.
    int languagType = 1;
    bool isChinese = false;
    // Content path of the font given to translated texts; empty is the default font.
    std::string font;
    bool printTextArrr = false;
    // Absent until the sprite folders load, which a failed host query prevents.
    std::optional<std::vector<SpriteRef>> spriteArr;
    inline static ClassWide<int> changeType{"LanguageManager.changeType", 2};
    // Sprites of all four folders by name; the first sprite of a name wins.
    std::unordered_map<std::string, SpriteRef> ht;

    void onLoad() override;

    // Maps the class-wide manager's host code anew at every call.
    static int getLanguageType();
    static int languageTypeOf(int hostCode);
    // The translation of `str` for the current language type, or `str` itself;
    // the table's rows are searched before its interface rows.
    static std::string getLanguageText(const std::string& str);

    // The translation pass over `gopart` and all its descendants, inactive ones
    // included: texts (font and wording), images, sprite-swap button states.
    void changeTextPart(Ref<SceneObject> gopart);
    // The pass over the object named "Canvas".
    void changeText();
    // Gives `img` the same-named sprite of spriteArr, if there is one.
    void changeEnglishImage(const Ref<Image>& img);

    // name_width_height, the sizes in their shortest decimal form.
    static std::string stateSpriteKey(const Sprite& sprite);

private:
    void loadSpriteFolders();
    void pass(const Ref<SceneObject>& root, const char* rootName);
    void translateObject(SceneObject& o);
    void swapButtonStateSprites(Button& button) const;
};

}  // namespace quiver
