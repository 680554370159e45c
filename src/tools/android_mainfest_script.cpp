/*
 * Rewrites values in an Android manifest and a project settings file, one marker per pass. The two
 * init functions check the caller's values, then walk a table and hand its rows to ReplaceValue,
 * which splices between two markers, or to ReplaceValue1, which splits at a pattern. Both give
 * runPass a lambda that edits the lines in memory; runPass reads the file, calls the lambda,
 * writes the result back and turns a thrown fault into RewriteResult::Failed. Passes share nothing
 * but the file on disk, so a later pass works on what an earlier one wrote.
 */
#include "tools/android_mainfest_script.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <initializer_list>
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
// Ends in the opening quote, so the position just past a match is the first character of the
// value.
const std::string kValueAttribute = "android:value=\"";
const std::string kQuote = "\"";
// ReplaceValue1 compiles this as a regular expression; neither character is special there, so it
// matches literally.
const std::string kSettingsSeparator = ": ";

const std::string kPackageNameKey = "Package_Name";
const std::string kAppKeyKey = "UMENG_APPKEY";
const std::string kOrientationKey = "android:screenOrientation";

const std::string kCompanyKey = "companyName";
const std::string kProductKey = "productName";
// The colon keeps longer names that merely start with "Android" from being selected by this key.
const std::string kAndroidKey = kAndroidEntry + ":";
// The marker search is case-sensitive, so this key does not select an "AndroidBundleVersionCode"
// line, where the B is a capital.
const std::string kVersionKey = "bundleVersion";
const std::string kVersionCodeKey = "AndroidBundleVersionCode";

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

// A file taken apart so that joinLines can rebuild it: the passes edit the lines, while the mark
// and the line break are carried through. The default break serves a file that has none.
struct TextFile {
    std::string byteOrderMark;
    std::vector<std::string> lines;
    std::string lineBreak = "\n";
};

// "a\r\nb" becomes the lines "a" and "b" with the break "\r\n". Text after the last break counts
// as a line, but a file that ends in a break gets no extra empty line, and an empty file has no
// lines.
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
        // The first break decides for the whole file; a lone CR counts as LF here, so mixed breaks
        // come out uniform.
        if (!sawBreak) file.lineBreak = crlf ? "\r\n" : "\n";
        sawBreak = true;
        file.lines.push_back(bytes.substr(start, i - start));
        // Steps over the LF of a CRLF pair, which would otherwise be taken as a second break and
        // add an empty line.
        if (crlf) ++i;
        start = i + 1;
    }
    if (start < bytes.size()) file.lines.push_back(bytes.substr(start));
    return file;
}

// A file whose last line had no break gains one here; splitting and joining the result again gives
// the same bytes.
std::string joinLines(const TextFile& file) {
    std::string bytes = file.byteOrderMark;
    for (auto& line : file.lines) bytes += line + file.lineBreak;
    return bytes;
}

TextFile readTextFile(const fs::path& path) {
    // Binary mode keeps Windows from turning CRLF into LF before splitLines can see which break
    // the file uses.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileFault{"cannot be read"};
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw FileFault{"cannot be read"};
    return splitLines(std::move(bytes));
}

// Works on the descriptor beneath the stream and sees nothing of the stream's own buffer, so the
// caller must fflush first.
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
    // Staying in the same directory keeps both names on one file system, which a rename needs.
    temp += ".tmp";
    std::error_code ec;
    FILE* out = std::fopen(temp.string().c_str(), "wb");
    if (!out) throw FileFault{"cannot write the temporary file " + temp.string()};
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // From here the call stands before "&& ok", so it runs even after an earlier failure; with the
    // order turned round, a failed write would skip fclose and leak the stream.
    ok = std::fflush(out) == 0 && ok;
    ok = syncToDisk(out) && ok;
    ok = std::fclose(out) == 0 && ok;
    if (ok) {
        // The temporary file was created with default permissions, and the rename would put those
        // in place of the original's.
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
    // A directory, or a path whose status cannot be read, also ends up here as no file. The result
    // is NoFile rather than Failed, so the init functions carry on.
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

// For "  productName: Old" and the separator ": " the first match is at 13 with length 2, so
// firstPartEnd is 13, valueStart 15 and, with no second separator, valueEnd 18. Returns nullopt
// when the line has no separator.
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
    // The flag lets the pattern look at the character before the value instead of taking the
    // value's start for the start of the line. That character exists because the first match is
    // never empty.
    bool more = std::regex_search(from, line.cend(), next, separator, flags | std::regex_constants::match_prev_avail);
    // The position counts from the start of the value, not of the line, hence the added offset.
    span.valueEnd = more ? span.valueStart + std::size_t(next.position(0)) : line.size();
    return span;
}

// Where a file's passes put every value, and every marker those passes search
// for on a line: a value that holds one of them, or forms one with the text
// beside it, is found at another place by the next run.
struct ValuePlace {
    std::string fileName;
    std::string ahead;   // the text just before every value
    std::string behind;  // the text just after a value, when anything follows it
    std::vector<std::string> markers;
};

// Both splice forms put the value straight after a quote and end it at the next one, so a quote is
// the text on either side and a marker as well.
const ValuePlace& manifestPlace() {
    static const ValuePlace place{"AndroidManifest.xml",
                                  kQuote,
                                  kQuote,
                                  {kPackageNameKey, kAppKeyKey, kOrientationKey, kValueAttribute, kQuote}};
    return place;
}

// "applicationIdentifier" is no key of a pass, but ReplaceValue1 looks for it on the line before
// an Android entry, so a value holding it could make the wrong entry count as the package name.
const ValuePlace& settingsPlace() {
    static const ValuePlace place{"ProjectSettings.asset",
                                  kSettingsSeparator,
                                  kSettingsSeparator,
                                  {kSettingsSeparator, kCompanyKey, kProductKey, kAndroidKey, kVersionKey,
                                   kVersionCodeKey, kApplicationIdentifier}};
    return place;
}

// Searches the value together with its neighbours, to catch markers that form across the edge. The
// manifest value android:value= holds no marker, yet with the closing quote behind it the text
// becomes android:value=" and is refused.
std::optional<std::string> valueFault(const std::string& value, const ValuePlace& place) {
    const std::string placed = place.ahead + value + place.behind;
    const std::size_t valueStart = place.ahead.size();
    const std::size_t valueEnd = valueStart + value.size();
    for (auto& marker : place.markers)
        for (auto at = placed.find(marker); at != std::string::npos; at = placed.find(marker, at + 1)) {
            // Skips a match that lies wholly before or after the value, such as the manifest's own
            // two quotes; one that shares at least a character with the value counts.
            if (at >= valueEnd || at + marker.size() <= valueStart) continue;  // the text beside the value alone
            std::string how = value.find(marker) != std::string::npos ? "holds " : "forms, with the text beside it, ";
            return how + quoted(marker) + ", which the " + place.fileName +
                   " rewrite searches for: the next run would not find the value again";
        }
    return std::nullopt;
}

// Logs the first value that the next run would not find again and returns
// false; the pass sequence then writes nothing.
bool allStable(const std::string& fpath, std::initializer_list<std::string> values,
               std::optional<std::string> (*fault)(const std::string&)) {
    for (auto& value : values)
        if (auto why = fault(value)) {
            Log::error(fpath + ": the value " + quoted(value) + " " + *why + "; nothing written");
            return false;
        }
    return true;
}

// The name of the splice's first empty marker, if any: an empty marker matches
// at every place on every line.
std::optional<std::string> emptySpliceMarker(const std::string& key, const std::string& before,
                                             const std::string& after) {
    if (key.empty()) return "key marker";
    if (before.empty()) return "before-marker";
    if (after.empty()) return "after-marker";
    return std::nullopt;
}

std::optional<std::string> emptySeparatorMarker(const std::string& key, const std::string& separator) {
    if (key.empty()) return "key marker";
    if (separator.empty()) return "separator";
    return std::nullopt;
}

// Logs an empty marker as the pass's error; the pass then fails untried.
bool refuseEmptyMarker(const std::string& fpath, const std::optional<std::string>& empty) {
    if (!empty) return false;
    Log::error(fpath + ": the " + *empty + " is empty; the file is left as it was");
    return true;
}

// One row of init_pkg_value's table, in the order of ReplaceValue's arguments.
struct MarkerRewrite {
    std::string keyMarker;
    std::string beforeMarker;
    std::string afterMarker;
    std::string value;
};

// One row of init_pkg_value1's table; its rows share kSettingsSeparator, so none is stored here.
struct SeparatorRewrite {
    std::string keyMarker;
    std::string value;
};

}  // namespace

ClassWide<std::shared_ptr<AndroidMainfestScript>> AndroidMainfestScript::_instance{"AndroidMainfestScript._instance"};

AndroidMainfestScript& AndroidMainfestScript::getInstance() {
    // The current directory is read once, at creation; changing it later does not move the
    // instance's paths.
    if (!_instance.get()) _instance = std::make_shared<AndroidMainfestScript>(fs::current_path());
    return *_instance.get();
}

// Builds the paths without checking that the files exist; a missing one shows up when a pass runs.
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

// An empty value passes: the splice finds the empty place between the quotes again on the next
// run.
std::optional<std::string> AndroidMainfestScript::manifestValueFault(const std::string& value) {
    return valueFault(value, manifestPlace());
}

std::optional<std::string> AndroidMainfestScript::settingsValueFault(const std::string& value) {
    if (value.empty()) return "is empty: the next run would find no old value to replace";
    return valueFault(value, settingsPlace());
}

// Orientation needs no check, since neither of its two words holds or forms a marker.
bool AndroidMainfestScript::init_pkg_value(const std::string& package, const std::string& key) {
    if (!allStable(fpath, {package, key}, manifestValueFault)) return false;
    // The first two keys are themselves quoted names, as in android:name="UMENG_APPKEY"
    // android:value="old". A bare quote as before-marker would hit the one that closes the name,
    // so these rows look for the value attribute. The orientation key is the attribute itself, and
    // the next quote opens its value.
    const MarkerRewrite rewrites[] = {
        {kPackageNameKey, kValueAttribute, kQuote, package},
        {kAppKeyKey, kValueAttribute, kQuote, key},
        {kOrientationKey, kQuote, kQuote, islandscape ? "landscape" : "portrait"},
    };
    for (auto& r : rewrites)
        if (ReplaceValue(fpath, r.keyMarker, r.beforeMarker, r.afterMarker, r.value) == RewriteResult::Failed)
            return false;
    // Also reached when there is no manifest at all, so true does not prove that something was
    // written.
    return true;
}

bool AndroidMainfestScript::init_pkg_value1(const std::string& gamename, const std::string& company,
                                            const std::string& pacakagename) {
    if (!allStable(fpath1, {company, gamename, pacakagename}, settingsValueFault)) return false;
    // The company row comes first although gamename is the first parameter; the rows pair values
    // with keys by meaning, not by argument order.
    const SeparatorRewrite rewrites[] = {
        {kCompanyKey, company}, {kProductKey, gamename}, {kAndroidKey, pacakagename},
        {kVersionKey, "1.0"},   {kVersionCodeKey, "1"},
    };
    for (auto& r : rewrites)
        if (ReplaceValue1(fpath1, r.keyMarker, kSettingsSeparator, r.value) == RewriteResult::Failed) return false;
    return true;
}

RewriteResult AndroidMainfestScript::ReplaceValue(const std::string& file, const std::string& bjStr,
                                                  const std::string& bfStr, const std::string& afStr,
                                                  const std::string& rpconent) {
    if (refuseEmptyMarker(file, emptySpliceMarker(bjStr, bfStr, afStr))) return RewriteResult::Failed;
    return runPass(file, rpconent, [&](std::vector<std::string>& lines) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Lines without the key are passed over here, so an out_of_range from replace means a
            // missing before-marker or after-marker.
            if (lines[i].find(bjStr) == std::string::npos) continue;
            try {
                lines[i] = replace(lines[i], bjStr, bfStr, afStr, rpconent);
            } catch (const std::out_of_range& e) {
                // Leaves the loop with earlier lines already changed, but in memory only: runPass
                // catches the fault before it writes.
                throw LineFault{i + 1, "key marker " + quoted(bjStr) + ": " + e.what()};
            }
        }
    });
}

RewriteResult AndroidMainfestScript::ReplaceValue1(const std::string& file, const std::string& bjStr,
                                                   const std::string& fgf, const std::string& rpconent) {
    if (refuseEmptyMarker(file, emptySeparatorMarker(bjStr, fgf))) return RewriteResult::Failed;
    return runPass(file, rpconent, [&](std::vector<std::string>& lines) {
        // Compiled inside the lambda so that a malformed pattern throws within runPass's try block
        // and becomes a failed pass.
        const std::regex separator(fgf, std::regex::ECMAScript | std::regex::icase);
        std::string previous;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string& line = lines[i];
            // No span means the line lacks the key or the separator, and either way it stays.
            // "productName:" without a trailing space is such a line at ": ".
            auto span = line.find(bjStr) == std::string::npos ? std::nullopt : findValue(line, separator);
            // In "    Android: com.old" the text before the separator equals kAndroidEntry, so the
            // line above must name applicationIdentifier; the same entry under another heading
            // stays. Lines with other first parts need no such parent.
            bool selected = span && (line.compare(0, span->firstPartEnd, kAndroidEntry) != 0 ||
                                     previous.find(kApplicationIdentifier) != std::string::npos);
            if (selected) {
                // Reached for "productName: " with nothing after the space; the whole pass fails,
                // not just this line.
                if (span->valueStart == span->valueEnd)
                    throw LineFault{i + 1, "key marker " + quoted(bjStr) + ": no old value after the separator " +
                                               quoted(fgf)};
                line.replace(span->valueStart, span->valueEnd - span->valueStart, rpconent);
            }
            // Runs for unselected lines too, since the parent heading is usually one of them, and
            // keeps the line as rewritten.
            previous = line;
        }
    });
}

// With K="old", the key K, a quote for both other markers and the new value "new", before is 2,
// valueStart 3 and after 6, which gives K="new". Only the first key on the line is served.
std::string AndroidMainfestScript::replace(const std::string& totalStr, const std::string& bjStr,
                                           const std::string& bfStr, const std::string& afStr,
                                           const std::string& rpconent) {
    // Callers can reach this function without ReplaceValue, which turns empty markers away itself
    // and does not catch this exception.
    if (auto empty = emptySpliceMarker(bjStr, bfStr, afStr)) throw std::invalid_argument("the " + *empty + " is empty");
    std::size_t key = totalStr.find(bjStr);
    if (key == std::string::npos) throw std::out_of_range("no key marker " + quoted(bjStr) + " on the line");
    std::size_t before = totalStr.find(bfStr, key);
    if (before == std::string::npos)
        throw std::out_of_range("no before-marker " + quoted(bfStr) + " follows the key marker");
    std::size_t valueStart = before + bfStr.size();
    // Starting past the before-marker matters when both markers are the same quote: the opening
    // one would otherwise be taken for the closing one.
    std::size_t after = totalStr.find(afStr, valueStart);
    if (after == std::string::npos)
        throw std::out_of_range("no after-marker " + quoted(afStr) + " follows the before-marker " + quoted(bfStr));
    return totalStr.substr(0, valueStart) + rpconent + totalStr.substr(after);
}

}  // namespace quiver
