#pragma once
// The text harvesting tool: an authoring aid that walks a panel, collects the
// texts of its canvas text widgets and appends each text not seen before in
// this process to the harvest file as a translation-table row with an empty
// Chinese column:
//
//   {"1.0","","PAUSE"},
//
// The text is written exactly as the widget holds it, quotes and backslashes
// unescaped. Rows are written only while the class-wide LanguageManager exists
// and its printTextArrr is set; texts are collected in any case, so a text
// met while writing is off is never written later in the same process.
//
// A harvest is addRootText once, then partText for each panel root. The game
// never calls these; the harvest command (app/quiver_harvest.cpp) does.
// File-system errors throw std::filesystem::filesystem_error to the caller.
//
// FileManager is also a scene component type whose instances carry nothing.

#include <string>
#include <unordered_map>

#include "platform/core/process_state.h"
#include "platform/core/scene_object.h"

namespace quiver {

class FileManager : public Behaviour<FileManager> {
public:
    // A fixed path; where no drive E: exists it is a relative path ("E:" is
    // then a folder of the current directory).
    static constexpr const char* kHarvestFile = "E:/languageconfig.txt";

    // The texts harvested in this process; every value is empty. Only grows.
    inline static ClassWide<std::unordered_map<std::string, std::string>> addht{"FileManager.addht"};

    // Starts a fresh harvest file: deletes it if it exists. `gopart` is not
    // used and addht is not cleared.
    static void addRootText(Ref<SceneObject> gopart, const std::string& path = kHarvestFile);
    // Harvests the text widgets of `gopart` and its descendants, inactive ones
    // included, in walking order.
    static void partText(Ref<SceneObject> gopart, const std::string& path = kHarvestFile);
    // Appends `Strings` and a line end to the UTF-8 file at `Path` (creating it,
    // with a byte-order mark first when it is empty) while writing is on.
    static void WriteFile(const std::string& Path, const std::string& Strings);
    // ^[+-]?\d*[.]?\d*$ as a whole, where \d is any Unicode decimal digit and
    // the end also accepts one final line break.
    static bool IsNumeric(const std::string& value);

    // Unicode category Nd (decimal digits), as of Unicode 15.
    static bool isDecimalDigit(char32_t codePoint);
    static std::string rowFor(const std::string& text);
};

}  // namespace quiver
