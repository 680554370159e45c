#pragma once
// The build-time rewriter of a project's Android manifest and project settings.
// Nothing in the running game calls it. It treats both files as plain text,
// line by line, and changes only the value found at a fixed place on each
// selected line; every other byte of the line stays.
//
// Each pass (ReplaceValue, ReplaceValue1) logs its new value, then reads the
// whole file, rewrites every selected line and replaces the file by writing a
// temporary file beside it and renaming it over the original. A missing file
// is logged and skipped. A pass that fails (a selected line it cannot rewrite,
// a file it cannot read or write) logs the file, line and marker as an error
// and leaves its file as it was; init_pkg_value and init_pkg_value1 then stop,
// so the passes before the failing one stay written and the later ones do not
// run. A pass given an empty marker fails before it logs its value or reads
// its file.
//
// Running init_pkg_value and init_pkg_value1 twice with the same values gives
// the same files as running them once: both refuse, before writing anything, a
// value the next run would not find again at the place this run put it (see
// manifestValueFault and settingsValueFault).
//
// Files are read as UTF-8 lines split at CRLF, LF or a lone CR, and written
// with a line break after every line: CRLF when the file's first line break
// was CRLF, LF otherwise. A leading byte-order mark is kept as it was.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/process_state.h"

namespace quiver {

enum class RewriteResult {
    Written,  // the file was read and written back
    NoFile,   // no file at the path: logged and skipped
    Failed,   // logged as an error; the file is as it was
};

class AndroidMainfestScript {
public:
    // Copies of AndroidMainfestConfig's settings, taken at construction. Only
    // islandscape is read by the instance; the caller passes the others it
    // needs to the operations.
    bool islandscape = false;
    std::string companeName;
    std::string productName;
    std::string packageName;
    std::string umentKey;
    std::string chinese_productName;
    std::string chinese_packageName;
    std::string chinese_umentKey;

    // The single instance, created on the first call with its files under the
    // current directory.
    static AndroidMainfestScript& getInstance();

    // An instance whose files lie under projectDir:
    // projectDir/Assets/Plugins/Android/AndroidManifest.xml and
    // projectDir/ProjectSettings/ProjectSettings.asset.
    explicit AndroidMainfestScript(const std::filesystem::path& projectDir);

    // The manifest's three marker rewrites: "Package_Name" and "UMENG_APPKEY"
    // values, then the screen orientation. Returns false when a pass failed, or
    // when a value has a manifestValueFault: that is logged and nothing is written.
    bool init_pkg_value(const std::string& package, const std::string& key);
    // The project settings' five separator rewrites at ": ": company, product,
    // the Android package name under "applicationIdentifier", version "1.0",
    // version code "1". Returns false when a pass failed, or when a value has a
    // settingsValueFault: that is logged and nothing is written.
    bool init_pkg_value1(const std::string& gamename, const std::string& company, const std::string& pacakagename);

    // Why the next run of init_pkg_value would not find value again where this
    // run put it, or nullopt when it would: the value holds a double quote (the
    // end of a manifest value) or, alone or with the quotes around it, one of
    // the markers the manifest passes search for ("Package_Name",
    // "UMENG_APPKEY", "android:screenOrientation", "android:value=\"").
    static std::optional<std::string> manifestValueFault(const std::string& value);
    // The same for init_pkg_value1: the value is empty, or holds ": " (the
    // separator that ends a settings value) or, alone or with the separators
    // around it, one of the key markers or "applicationIdentifier".
    static std::optional<std::string> settingsValueFault(const std::string& value);

    // One marker rewrite: every line holding bjStr becomes
    // replace(line, bjStr, bfStr, afStr, rpconent).
    RewriteResult ReplaceValue(const std::string& file, const std::string& bjStr, const std::string& bfStr,
                               const std::string& afStr, const std::string& rpconent);
    // One separator rewrite: on every line holding bjStr, the text between the
    // first and the next match of fgf (an ECMAScript regular expression matched
    // without regard to case) becomes rpconent. A line with no match stays. A
    // line whose text before the first match is exactly "    Android" is only
    // rewritten when the line before it holds "applicationIdentifier". A line
    // to be rewritten whose old value is empty fails the pass.
    RewriteResult ReplaceValue1(const std::string& file, const std::string& bjStr, const std::string& fgf,
                                const std::string& rpconent);

    // The splice: in totalStr, after the first bjStr, after the first bfStr
    // that follows it, the text up to the next afStr is replaced by rpconent.
    // Everything else stays, afStr included. Throws std::invalid_argument when a
    // marker is empty, std::out_of_range when no bfStr follows bjStr or no afStr
    // follows that bfStr.
    static std::string replace(const std::string& totalStr, const std::string& bjStr, const std::string& bfStr,
                               const std::string& afStr, const std::string& rpconent);

    const std::string& manifestPath() const { return fpath; }
    const std::string& projectSettingsPath() const { return fpath1; }

private:
    std::string fpath;   // the Android manifest
    std::string fpath1;  // the project settings

    static ClassWide<std::shared_ptr<AndroidMainfestScript>> _instance;
};

}  // namespace quiver
