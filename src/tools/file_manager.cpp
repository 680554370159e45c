#include "tools/file_manager.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <system_error>

#include "localisation/language_manager.h"
#include "localisation/subtree.h"
#include "platform/core/instance.h"
#include "platform/text/utf8.h"
#include "platform/ui/text.h"

namespace quiver {

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
constexpr const char* kLineEnd = "\r\n";
#else
constexpr const char* kLineEnd = "\n";
#endif
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

struct CodePointRange {
    char32_t first;
    char32_t last;
};

// Unicode 15 category Nd, ten digits a block unless noted.
constexpr CodePointRange kDecimalDigits[] = {
    {0x0030, 0x0039},    // ASCII
    {0x0660, 0x0669},    // Arabic-Indic
    {0x06F0, 0x06F9},    // Extended Arabic-Indic
    {0x07C0, 0x07C9},    // NKo
    {0x0966, 0x096F},    // Devanagari
    {0x09E6, 0x09EF},    // Bengali
    {0x0A66, 0x0A6F},    // Gurmukhi
    {0x0AE6, 0x0AEF},    // Gujarati
    {0x0B66, 0x0B6F},    // Oriya
    {0x0BE6, 0x0BEF},    // Tamil
    {0x0C66, 0x0C6F},    // Telugu
    {0x0CE6, 0x0CEF},    // Kannada
    {0x0D66, 0x0D6F},    // Malayalam
    {0x0DE6, 0x0DEF},    // Sinhala Lith
    {0x0E50, 0x0E59},    // Thai
    {0x0ED0, 0x0ED9},    // Lao
    {0x0F20, 0x0F29},    // Tibetan
    {0x1040, 0x1049},    // Myanmar
    {0x1090, 0x1099},    // Myanmar Shan
    {0x17E0, 0x17E9},    // Khmer
    {0x1810, 0x1819},    // Mongolian
    {0x1946, 0x194F},    // Limbu
    {0x19D0, 0x19D9},    // New Tai Lue
    {0x1A80, 0x1A89},    // Tai Tham Hora
    {0x1A90, 0x1A99},    // Tai Tham Tham
    {0x1B50, 0x1B59},    // Balinese
    {0x1BB0, 0x1BB9},    // Sundanese
    {0x1C40, 0x1C49},    // Lepcha
    {0x1C50, 0x1C59},    // Ol Chiki
    {0xA620, 0xA629},    // Vai
    {0xA8D0, 0xA8D9},    // Saurashtra
    {0xA900, 0xA909},    // Kayah Li
    {0xA9D0, 0xA9D9},    // Javanese
    {0xA9F0, 0xA9F9},    // Myanmar Tai Laing
    {0xAA50, 0xAA59},    // Cham
    {0xABF0, 0xABF9},    // Meetei Mayek
    {0xFF10, 0xFF19},    // Fullwidth
    {0x104A0, 0x104A9},  // Osmanya
    {0x10D30, 0x10D39},  // Hanifi Rohingya
    {0x11066, 0x1106F},  // Brahmi
    {0x110F0, 0x110F9},  // Sora Sompeng
    {0x11136, 0x1113F},  // Chakma
    {0x111D0, 0x111D9},  // Sharada
    {0x112F0, 0x112F9},  // Khudawadi
    {0x11450, 0x11459},  // Newa
    {0x114D0, 0x114D9},  // Tirhuta
    {0x11650, 0x11659},  // Modi
    {0x116C0, 0x116C9},  // Takri
    {0x11730, 0x11739},  // Ahom
    {0x118E0, 0x118E9},  // Warang Citi
    {0x11950, 0x11959},  // Dives Akuru
    {0x11C50, 0x11C59},  // Bhaiksuki
    {0x11D50, 0x11D59},  // Masaram Gondi
    {0x11DA0, 0x11DA9},  // Gunjala Gondi
    {0x11F50, 0x11F59},  // Kawi
    {0x16A60, 0x16A69},  // Mro
    {0x16AC0, 0x16AC9},  // Tangsa
    {0x16B50, 0x16B59},  // Pahawh Hmong
    {0x1D7CE, 0x1D7FF},  // Mathematical bold, double-struck, sans-serif, sans-serif bold, monospace (50)
    {0x1E140, 0x1E149},  // Nyiakeng Puachue Hmong
    {0x1E2F0, 0x1E2F9},  // Wancho
    {0x1E4F0, 0x1E4F9},  // Nag Mundari
    {0x1E950, 0x1E959},  // Adlam
    {0x1FBF0, 0x1FBF9},  // Segmented
};

// Every decimal digit becomes '0' and every other non-ASCII code point 'x', so
// that an ASCII-only pattern decides the Unicode one.
std::string foldDigits(const std::string& value) {
    std::string folded;
    for (char32_t cp : decodeUtf8(value)) {
        if (FileManager::isDecimalDigit(cp)) folded.push_back('0');
        else folded.push_back(cp < 0x80 ? char(cp) : 'x');
    }
    return folded;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void fail(const char* what, const std::string& path, int error) {
    throw fs::filesystem_error(what, fs::path(path), std::error_code(error, std::generic_category()));
}

// Append mode creates a missing file and never truncates one.
File openForAppending(const std::string& path) {
    errno = 0;
    File f(std::fopen(path.c_str(), "ab"));
    if (!f) fail("cannot open the file for appending", path, errno ? errno : EIO);
    return f;
}

void writeBytes(std::FILE* f, const std::string& bytes, const std::string& path) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
        fail("cannot write to the file", path, errno ? errno : EIO);
}

}  // namespace

bool FileManager::isDecimalDigit(char32_t codePoint) {
    for (auto range : kDecimalDigits)
        if (codePoint >= range.first && codePoint <= range.last) return true;
    return false;
}

bool FileManager::IsNumeric(const std::string& value) {
    static const std::regex numeric("^[+-]?[0-9]*[.]?[0-9]*\n?$");
    return std::regex_match(foldDigits(value), numeric);
}

std::string FileManager::rowFor(const std::string& text) { return "{\"1.0\",\"\",\"" + text + "\"},"; }

void FileManager::addRootText(Ref<SceneObject> gopart, const std::string& path) {
    std::error_code error;
    fs::remove(fs::path(path), error);  // a missing file (or folder) is no error
    if (error) throw fs::filesystem_error("cannot delete the harvest file", fs::path(path), error);
}

void FileManager::partText(Ref<SceneObject> gopart, const std::string& path) {
    for (auto& o : subtreeObjects(required(gopart, "FileManager.partText's panel root"))) {
        auto text = o.get() ? o->getComponent<Text>() : Ref<Text>();
        if (!text) continue;
        const std::string t = text->text;
        if (addht->count(t) || IsNumeric(t)) continue;
        addht.mut().emplace(t, "");
        WriteFile(path, rowFor(t));
    }
}

void FileManager::WriteFile(const std::string& Path, const std::string& Strings) {
    const LanguageManager* manager = LanguageManager::_instance.get().get();
    if (!manager || !manager->printTextArrr) return;
    File f = openForAppending(Path);  // creates the file empty when there is none
    if (std::fseek(f.get(), 0, SEEK_END) != 0) fail("cannot seek in the file", Path, errno ? errno : EIO);
    long size = std::ftell(f.get());
    if (size < 0) fail("cannot read the file's size", Path, errno ? errno : EIO);
    if (size == 0) writeBytes(f.get(), kByteOrderMark, Path);
    writeBytes(f.get(), Strings + kLineEnd, Path);
    std::FILE* raw = f.release();
    if (std::fclose(raw) != 0) fail("cannot finish writing the file", Path, errno ? errno : EIO);
}

}  // namespace quiver
