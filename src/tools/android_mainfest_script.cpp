#include "tools/android_mainfest_script.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>
#include <stdexcept>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "platform/core/log.h"
#include "tools/android_mainfest_config.h"

namespace quiver {
namespace fs = std::filesystem;

namespace {

const std::string kByteOrderMark = "\xEF\xBB\xBF";
const std::string kApplicationIdentifier = "applicationIdentifier";
const std::string kAndroidEntry = "    Android";
const std::string kValueAttribute = "android:value=\"";
const std::string kQuote = "\"";
const std::string kSettingsSeparator = ": ";

std::string quoted(const std::string& marker) { return "'" + marker + "'"; }

// A selected line that cannot be rewritten: the pass fails and writes nothing.
struct LineFault {
    std::size_t lineNumber;  // from 1
    std::string what;
};

// A file that cannot be read or replaced: the pass fails, the file is as it was.
struct FileFault {
    std::string what;
};

struct TextFile {
    std::string byteOrderMark;
    std::vector<std::string> lines;
    std::string lineBreak = "\n";
};

TextFile splitLines(std::string bytes) {
    TextFile file;
    if (bytes.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) {
        file.byteOrderMark = kByteOrderMark;
        bytes.erase(0, kByteOrderMark.size());
    }
    bool sawBreak = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n' && bytes[i] != '\r') continue;
        bool crlf = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
        if (!sawBreak) file.lineBreak = crlf ? "\r\n" : "\n";
        sawBreak = true;
        file.lines.push_back(bytes.substr(start, i - start));
        if (crlf) ++i;
        start = i + 1;
    }
    if (start < bytes.size()) file.lines.push_back(bytes.substr(start));
    return file;
}

std::string joinLines(const TextFile& file) {
    std::string bytes = file.byteOrderMark;
    for (auto& line : file.lines) bytes += line + file.lineBreak;
    return bytes;
}

TextFile readTextFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileFault{"cannot be read"};
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw FileFault{"cannot be read"};
    return splitLines(std::move(bytes));
}

bool syncToDisk(FILE* file) {
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return ::fsync(fileno(file)) == 0;
#endif
}

// Replaces the file by writing a temporary file beside it and renaming it over
// the original, so that a crash or a full disk never leaves it half-written.
void writeReplacing(const fs::path& path, const std::string& bytes) {
    fs::path temp = path;
    temp += ".tmp";
    std::error_code ec;
    FILE* out = std::fopen(temp.string().c_str(), "wb");
    if (!out) throw FileFault{"cannot write the temporary file " + temp.string()};
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    ok = std::fflush(out) == 0 && ok;
    ok = syncToDisk(out) && ok;
    ok = std::fclose(out) == 0 && ok;
    if (ok) {
        fs::permissions(temp, fs::status(path, ec).permissions(), ec);
        fs::rename(temp, path, ec);
    }
    if (!ok || ec) {
        fs::remove(temp, ec);
        throw FileFault{"cannot be replaced" + (ec ? ": " + ec.message() : std::string())};
    }
}

using LineRewrite = std::function<void(std::vector<std::string>& lines)>;

// The frame of every pass: log the new value, skip a missing file, rewrite the
// lines, write them back. Nothing is written unless every line was rewritten.
RewriteResult runPass(const std::string& fpath, const std::string& rpconent, const LineRewrite& rewrite) {
    Log::write(rpconent);
    std::error_code ec;
    if (!fs::is_regular_file(fpath, ec)) {
        Log::write("no file at " + fpath + "; skipped");
        return RewriteResult::NoFile;
    }
    try {
        TextFile file = readTextFile(fpath);
        rewrite(file.lines);
        writeReplacing(fpath, joinLines(file));
        return RewriteResult::Written;
    } catch (const LineFault& fault) {
        Log::error(fpath + ":" + std::to_string(fault.lineNumber) + ": " + fault.what + "; the file is left as it was");
    } catch (const FileFault& fault) {
        Log::error(fpath + ": " + fault.what + "; the file is left as it was");
    } catch (const std::regex_error& e) {
        Log::error(fpath + ": bad separator pattern (" + e.what() + "); the file is left as it was");
    }
    return RewriteResult::Failed;
}

// Where a settings line splits: the first part ends at firstPartEnd, the old
// value runs from valueStart to valueEnd (the next separator or the line's end).
struct ValueSpan {
    std::size_t firstPartEnd;
    std::size_t valueStart;
    std::size_t valueEnd;
};

std::optional<ValueSpan> findValue(const std::string& line, const std::regex& separator) {
    // A separator that matches empty text separates nothing.
    const auto flags = std::regex_constants::match_not_null;
    std::smatch first;
    if (!std::regex_search(line, first, separator, flags)) return std::nullopt;
    ValueSpan span;
    span.firstPartEnd = std::size_t(first.position(0));
    span.valueStart = span.firstPartEnd + std::size_t(first.length(0));
    std::smatch next;
    auto from = line.cbegin() + std::ptrdiff_t(span.valueStart);
    bool more = std::regex_search(from, line.cend(), next, separator, flags | std::regex_constants::match_prev_avail);
    span.valueEnd = more ? span.valueStart + std::size_t(next.position(0)) : line.size();
    return span;
}

struct MarkerRewrite {
    std::string keyMarker;
    std::string beforeMarker;
    std::string afterMarker;
    std::string value;
};

struct SeparatorRewrite {
    std::string keyMarker;
    std::string value;
};

}  // namespace

ClassWide<std::shared_ptr<AndroidMainfestScript>> AndroidMainfestScript::_instance{"AndroidMainfestScript._instance"};

AndroidMainfestScript& AndroidMainfestScript::getInstance() {
    if (!_instance.get()) _instance = std::make_shared<AndroidMainfestScript>(fs::current_path());
    return *_instance.get();
}

AndroidMainfestScript::AndroidMainfestScript(const fs::path& projectDir)
    : islandscape(AndroidMainfestConfig::islandscape),
      companeName(AndroidMainfestConfig::companeName),
      productName(AndroidMainfestConfig::productName),
      packageName(AndroidMainfestConfig::packageName),
      umentKey(AndroidMainfestConfig::umentKey),
      chinese_productName(AndroidMainfestConfig::chinese_productName),
      chinese_packageName(AndroidMainfestConfig::chinese_packageName),
      chinese_umentKey(AndroidMainfestConfig::chinese_umentKey),
      fpath((projectDir / "Assets" / "Plugins" / "Android" / "AndroidManifest.xml").string()),
      fpath1((projectDir / "ProjectSettings" / "ProjectSettings.asset").string()) {}

bool AndroidMainfestScript::init_pkg_value(const std::string& package, const std::string& key) {
    const MarkerRewrite rewrites[] = {
        {"Package_Name", kValueAttribute, kQuote, package},
        {"UMENG_APPKEY", kValueAttribute, kQuote, key},
        {"android:screenOrientation", kQuote, kQuote, islandscape ? "landscape" : "portrait"},
    };
    for (auto& r : rewrites)
        if (ReplaceValue(fpath, r.keyMarker, r.beforeMarker, r.afterMarker, r.value) == RewriteResult::Failed)
            return false;
    return true;
}

bool AndroidMainfestScript::init_pkg_value1(const std::string& gamename, const std::string& company,
                                            const std::string& pacakagename) {
    const SeparatorRewrite rewrites[] = {
        {"companyName", company},
        {"productName", gamename},
        {kAndroidEntry + ":", pacakagename},
        {"bundleVersion", "1.0"},
        {"AndroidBundleVersionCode", "1"},
    };
    for (auto& r : rewrites)
        if (ReplaceValue1(fpath1, r.keyMarker, kSettingsSeparator, r.value) == RewriteResult::Failed) return false;
    return true;
}

RewriteResult AndroidMainfestScript::ReplaceValue(const std::string& file, const std::string& bjStr,
                                                  const std::string& bfStr, const std::string& afStr,
                                                  const std::string& rpconent) {
    return runPass(file, rpconent, [&](std::vector<std::string>& lines) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find(bjStr) == std::string::npos) continue;
            try {
                lines[i] = replace(lines[i], bjStr, bfStr, afStr, rpconent);
            } catch (const std::out_of_range& e) {
                throw LineFault{i + 1, "key marker " + quoted(bjStr) + ": " + e.what()};
            }
        }
    });
}

RewriteResult AndroidMainfestScript::ReplaceValue1(const std::string& file, const std::string& bjStr,
                                                   const std::string& fgf, const std::string& rpconent) {
    return runPass(file, rpconent, [&](std::vector<std::string>& lines) {
        const std::regex separator(fgf, std::regex::ECMAScript | std::regex::icase);
        std::string previous;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string& line = lines[i];
            auto span = line.find(bjStr) == std::string::npos ? std::nullopt : findValue(line, separator);
            bool selected = span && (line.compare(0, span->firstPartEnd, kAndroidEntry) != 0 ||
                                     previous.find(kApplicationIdentifier) != std::string::npos);
            if (selected) {
                if (span->valueStart == span->valueEnd)
                    throw LineFault{i + 1, "key marker " + quoted(bjStr) + ": no old value after the separator " +
                                               quoted(fgf)};
                line.replace(span->valueStart, span->valueEnd - span->valueStart, rpconent);
            }
            previous = line;
        }
    });
}

std::string AndroidMainfestScript::replace(const std::string& totalStr, const std::string& bjStr,
                                           const std::string& bfStr, const std::string& afStr,
                                           const std::string& rpconent) {
    std::size_t key = totalStr.find(bjStr);
    if (key == std::string::npos) throw std::out_of_range("no key marker " + quoted(bjStr) + " on the line");
    std::size_t before = totalStr.find(bfStr, key);
    if (before == std::string::npos)
        throw std::out_of_range("no before-marker " + quoted(bfStr) + " follows the key marker");
    std::size_t valueStart = before + bfStr.size();
    std::size_t after = totalStr.find(afStr, valueStart);
    if (after == std::string::npos)
        throw std::out_of_range("no after-marker " + quoted(afStr) + " follows the before-marker " + quoted(bfStr));
    return totalStr.substr(0, valueStart) + rpconent + totalStr.substr(after);
}

}  // namespace quiver
