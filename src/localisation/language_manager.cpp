/*
 * Maps the host's language code to a language type and rewrites the texts, fonts and sprites of a
 * subtree to suit it. onLoad fills the state that later calls read: _instance, changeType, the
 * host code, then the sprites. changeText and changeTextPart both go through pass, which compares
 * the player's type with the authoring language and hands each object to translateObject. The
 * static lookups read the host code from the manager in _instance, while font, spriteArr and ht
 * belong to the manager the pass is called on.
 */
#include "localisation/language_manager.h"

#include <span>
#include <stdexcept>

#include "localisation/language_config.h"
#include "localisation/subtree.h"
#include "platform/core/float_text.h"
#include "platform/core/instance.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/host/host_bridge.h"
#include "platform/resources/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace quiver {

namespace {

struct HostCodeType {
    int hostCode;
    int languageType;
};

// Host language codes that differ from English; every other code is English (2).
constexpr HostCodeType kLanguageTypes[] = {{1, 1}, {0, 2}, {2, 3}, {10, 4}, {9, 5}, {3, 6}, {13, 7}, {8, 8}};
constexpr int kChinese = 1;
constexpr int kEnglish = 2;

// The column a matched row answers with: Chinese for Chinese players, English
// for everyone else. Types 3 to 8 have no column of their own and read the
// English one whichever language the scenes are authored in.
std::size_t answerColumn(int languageType) {
    return languageType == kChinese ? LanguageConfig::kChineseColumn : LanguageConfig::kEnglishColumn;
}

// Only the value 2 counts as English; any other changeType is taken as Chinese.
int authoringLanguage() { return LanguageManager::changeType == kEnglish ? kEnglish : kChinese; }

}  // namespace

void LanguageManager::onLoad() {
    if (!_instance.get()) _instance = selfAs<LanguageManager>();
    else World::get().destroy(object());  // at the end of the frame; this on-load step still runs to its end
    World::get().keepAcrossLoads(object());
    Log::write("====Awake===000=");
    if (isChinese) changeType = kChinese;
    ht.clear();
    languagType = HostBridge::current().callActivityInt("getLanguageType");
    loadSpriteFolders();
}

// ht gathers entries across the folders while spriteArr is overwritten by each one, so button
// states can match a sprite from any folder but images only one from the last.
void LanguageManager::loadSpriteFolders() {
    for (std::string_view folder : kSpriteFolders) {
        std::vector<SpriteRef> sprites = Resources::get().loadSprites(folder);
        spriteArr = sprites;
        for (auto& sprite : sprites) ht.emplace(sprite->name, sprite);  // keeps an existing entry
    }
}

// Host code 10 gives type 4; code 7 has no row and gives 2.
int LanguageManager::languageTypeOf(int hostCode) {
    for (auto entry : kLanguageTypes)
        if (entry.hostCode == hostCode) return entry.languageType;
    return kEnglish;
}

int LanguageManager::getLanguageType() { return languageTypeOf(live(_instance).languagType); }

// The match is exact and the first matching row wins. With changeType 1 and player type 5, the
// Chinese column is searched and the same row's English text is returned; with changeType 2 both
// columns are English, so the text comes back as it was.
std::string LanguageManager::getLanguageText(const std::string& str) {
    int t = getLanguageType();
    std::size_t searched = authoringLanguage() == kEnglish ? LanguageConfig::kEnglishColumn
                                                           : LanguageConfig::kChineseColumn;
    using Rows = std::span<const LanguageConfig::Row>;
    for (Rows table : {Rows(LanguageConfig::languageArray), Rows(LanguageConfig::interfaceArray)})
        for (const auto& row : table)
            if (row[searched] == str) return std::string(row[answerColumn(t)]);
    return str;
}

void LanguageManager::changeTextPart(Ref<SceneObject> gopart) { pass(gopart, "the pass's root object"); }

void LanguageManager::changeText() { pass(World::get().find("Canvas"), "a scene object named 'Canvas'"); }

void LanguageManager::pass(const Ref<SceneObject>& root, const char* rootName) {
    int t = getLanguageType();
    int e = authoringLanguage();
    Log::write(std::to_string(t) + "+" + std::to_string(e));
    // Types 3 to 8 never equal the authoring language, so for them the pass runs even where the
    // wording stays the same, and the font is still assigned.
    if (t == e) return;  // already in the player's language
    for (auto& o : subtreeObjects(required(root, rootName)))
        if (auto* p = o.get()) translateObject(*p);
}

// At most one widget kind is handled per object: a Text takes precedence over an Image, and an
// Image over a Button.
void LanguageManager::translateObject(SceneObject& o) {
    if (auto text = o.getComponent<Text>()) {
        text->font = font;
        text->text = getLanguageText(text->text);
    } else if (auto image = o.getComponent<Image>()) {
        changeEnglishImage(image);
    } else if (auto button = o.getComponent<Button>(); button && button->transition == ButtonTransition::SpriteSwap) {
        swapButtonStateSprites(*button);
    }
}

void LanguageManager::swapButtonStateSprites(Button& button) const {
    // Edits a copy of the state and assigns it back once, after the three slots are done.
    SpriteState state = button.spriteState;
    // The selected sprite is never replaced.
    for (SpriteRef* slot : {&state.highlightedSprite, &state.pressedSprite, &state.disabledSprite}) {
        if (!*slot) continue;
        // A state sprite named "play" of 120 by 48 is looked up as "play_120_48"; without such an
        // entry the slot keeps its sprite.
        auto found = ht.find(stateSpriteKey(**slot));
        if (found != ht.end()) *slot = found->second;
    }
    button.spriteState = state;
}

void LanguageManager::changeEnglishImage(const Ref<Image>& img) {
    Image& image = required(img, "LanguageManager.changeEnglishImage's image");
    if (!image.sprite) return;
    // Absent differs from empty here: an empty list matches nothing and leaves the image as it is.
    if (!spriteArr)
        throw std::logic_error("LanguageManager.spriteArr was never created (the host language query failed on load), "
                               "so image '" +
                               image.sprite->name + "' cannot be localised");
    for (const SpriteRef& candidate : *spriteArr) {
        if (candidate && candidate->name == image.sprite->name) {
            image.sprite = candidate;
            return;
        }
    }
}

std::string LanguageManager::stateSpriteKey(const Sprite& sprite) {
    return sprite.name + "_" + floatText(sprite.rect.width) + "_" + floatText(sprite.rect.height);
}

}  // namespace quiver
