/*
 * Translates the pattern first and inserts the number afterwards, because the table is matched
 * against the wording with its "{n}" still in place.
 */
#include "localisation/numbered_text.h"

#include "localisation/language_manager.h"
#include "platform/core/instance.h"
#include "platform/core/settings.h"

namespace quiver {

namespace {
constexpr std::string_view kNumber = "{n}";
}  // namespace

void NumberedText::onFirstFrame() {
    std::string translated = LanguageManager::_instance.get() ? LanguageManager::getLanguageText(pattern) : pattern;
    required(label, "NumberedText.label").text = worded(translated, Settings::get().getInt(settingsKey, 1));
}

std::string NumberedText::worded(const std::string& pattern, int number) {
    std::string out;
    std::string digits = std::to_string(number);
    // Only the pattern is scanned, never the inserted digits: "Level {n}" with 12 gives "Level
    // 12".
    for (size_t at = 0; at < pattern.size();) {
        if (pattern.compare(at, kNumber.size(), kNumber) == 0) {
            out += digits;
            at += kNumber.size();
        } else {
            out += pattern[at++];
        }
    }
    return out;
}

}  // namespace quiver
