// libFuzzer target: the manifest rewriter's line rewrites over any file and
// any markers. A pass either writes the file back or leaves it byte for byte
// as it was; a written file keeps its byte-order mark, its number of lines
// and every line that the pass did not select, and no temporary file stays.
// A pass given an empty marker fails. The tool's own passes, run a second
// time with the same values over the files they wrote, change nothing.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "tools/android_mainfest_script.h"

namespace {

namespace fs = std::filesystem;
using namespace quiver;

void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "manifest_rewrite_fuzz: %s\n", what);
    std::abort();
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

struct Lines {
    bool byteOrderMark = false;
    std::vector<std::string> lines;
};

// The lines as an author's editor shows them: split at CRLF, LF or a lone CR.
Lines linesOf(std::string bytes) {
    Lines out;
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) {
        out.byteOrderMark = true;
        bytes.erase(0, 3);
    }
    std::string line;
    for (size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c != '\n' && c != '\r') {
            line += c;
            continue;
        }
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        out.lines.push_back(line);
        line.clear();
    }
    if (!line.empty()) out.lines.push_back(line);
    return out;
}

// Values come from a build's settings: one line each.
std::string oneLine(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}

// A pass's outcome against the file before it; `selected` tells which old lines it may change,
// `kept(old, now)` what must stay of a selected line.
template <class Selected, class Kept>
void checkPass(RewriteResult result, const std::string& before, const fs::path& file, Selected selected, Kept kept) {
    std::string after = bytesOf(file);
    fs::path temp = file;
    temp += ".tmp";
    check(!fs::exists(temp), "a temporary file stayed beside the file");
    check(result != RewriteResult::NoFile, "an existing file was reported missing");
    if (result == RewriteResult::Failed) {
        check(after == before, "a failed pass changed the file");
        return;
    }
    Lines old = linesOf(before), now = linesOf(after);
    check(old.byteOrderMark == now.byteOrderMark, "the byte-order mark changed");
    check(old.lines.size() == now.lines.size(), "the number of lines changed");
    for (size_t i = 0; i < old.lines.size(); ++i) {
        if (!selected(old.lines[i])) check(old.lines[i] == now.lines[i], "a line that was not selected changed");
        else check(kept(old.lines[i], now.lines[i]), "a rewritten line lost text around its value");
    }
}

bool anything(const std::string&, const std::string&) { return true; }

const char* const kSeparators[] = {": ", "=", " *: *", ":\\s+", "[:=] ?"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path project = [] {
        Log::addSink([](std::string_view) {});  // keep the fuzzer's output readable
        return fs::temp_directory_path() / ("quiver-manifest-fuzz-" + std::to_string(getpid()));
    }();
    fs::remove_all(project);
    FuzzedDataProvider in(data, size);
    AndroidMainfestScript script(project);
    const fs::path manifest = script.manifestPath();
    const fs::path settings = script.projectSettingsPath();

    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
        case 0: {  // one marker rewrite
            std::string key = oneLine(in.ConsumeRandomLengthString(24));
            std::string before = oneLine(in.ConsumeRandomLengthString(12));
            std::string after = oneLine(in.ConsumeRandomLengthString(12));
            std::string value = oneLine(in.ConsumeRandomLengthString(24));
            std::string text = in.ConsumeRemainingBytesAsString();
            writeBytes(manifest, text);
            auto result = script.ReplaceValue(manifest.string(), key, before, after, value);
            bool emptyMarker = key.empty() || before.empty() || after.empty();
            check(!emptyMarker || result == RewriteResult::Failed, "a pass with an empty marker ran");
            // The value follows the key marker and the before-marker: the line up to them stays.
            auto keptUpToTheValue = [&](const std::string& old, const std::string& now) {
                size_t valueStart = old.find(before, old.find(key)) + before.size();
                return now.compare(0, valueStart, old, 0, valueStart) == 0;
            };
            checkPass(
                result, text, manifest, [&](const std::string& line) { return line.find(key) != std::string::npos; },
                keptUpToTheValue);
            break;
        }
        case 1: {  // one separator rewrite
            std::string separator = in.PickValueInArray(kSeparators);
            std::string key = oneLine(in.ConsumeRandomLengthString(24));
            std::string value = oneLine(in.ConsumeRandomLengthString(24));
            std::string text = in.ConsumeRemainingBytesAsString();
            writeBytes(settings, text);
            auto result = script.ReplaceValue1(settings.string(), key, separator, value);
            check(!key.empty() || result == RewriteResult::Failed, "a pass with an empty key marker ran");
            checkPass(
                result, text, settings, [&](const std::string& line) { return line.find(key) != std::string::npos; },
                anything);
            break;
        }
        default: {  // the tool's own passes over both files
            std::string name = oneLine(in.ConsumeRandomLengthString(24));
            std::string manifestText = in.ConsumeRandomLengthString(2048);
            std::string settingsText = in.ConsumeRemainingBytesAsString();
            writeBytes(manifest, manifestText);
            writeBytes(settings, settingsText);
            bool manifestDone = script.init_pkg_value("com." + name, name);
            bool settingsDone = script.init_pkg_value1(name, name, "com." + name);
            auto marked = [](const char* const* markers, size_t n) {
                return [markers, n](const std::string& line) {
                    for (size_t i = 0; i < n; ++i)
                        if (line.find(markers[i]) != std::string::npos) return true;
                    return false;
                };
            };
            static const char* const kManifestMarkers[] = {"Package_Name", "UMENG_APPKEY", "android:screenOrientation"};
            static const char* const kSettingsMarkers[] = {"companyName", "productName",
                                                           "    Android:", "bundleVersion", "AndroidBundleVersionCode"};
            // A failing pass stops the sequence after the passes before it were written.
            auto outcome = [](bool done, const std::string& before, const fs::path& file) {
                return done || bytesOf(file) != before ? RewriteResult::Written : RewriteResult::Failed;
            };
            checkPass(outcome(manifestDone, manifestText, manifest), manifestText, manifest,
                      marked(kManifestMarkers, 3), anything);
            checkPass(outcome(settingsDone, settingsText, settings), settingsText, settings,
                      marked(kSettingsMarkers, 5), anything);
            // A second run with the same values finds every value where the first put it.
            if (manifestDone) {
                const std::string once = bytesOf(manifest);
                check(script.init_pkg_value("com." + name, name), "a second manifest run failed");
                check(bytesOf(manifest) == once, "a second manifest run changed the file");
            }
            if (settingsDone) {
                const std::string once = bytesOf(settings);
                check(script.init_pkg_value1(name, name, "com." + name), "a second settings run failed");
                check(bytesOf(settings) == once, "a second settings run changed the file");
            }
            break;
        }
    }
    ProcessState::reset();
    return 0;
}
