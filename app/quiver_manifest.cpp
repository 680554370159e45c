// quiver-manifest: writes one build's identity (package name, analytics key,
// orientation, company, product, version) into a project's Android manifest and
// project settings, printing the rewriter's log to stdout and its errors also
// to stderr. Exit status: 0 done, 1 a rewrite failed, 2 usage error.

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "tools/android_mainfest_config.h"
#include "tools/android_mainfest_script.h"

using namespace quiver;

namespace {

// Printed to stdout for --help and to stderr after a usage error. Nothing ties this text to
// kValueOptions, so a new option has to be described here by hand as well.
constexpr const char* kUsage =
    "usage: quiver-manifest --package NAME --key KEY --company NAME --product NAME [--landscape] [--project DIR]\n"
    "       quiver-manifest --chinese --chinese-package NAME --chinese-key KEY --chinese-product NAME\n"
    "                       --company NAME [--landscape] [--project DIR]\n"
    "Writes one build's identity into the project folder DIR (default: the current directory):\n"
    "  Assets/Plugins/Android/AndroidManifest.xml  package name, analytics key (UMENG_APPKEY),\n"
    "                                              orientation (portrait, or landscape with --landscape)\n"
    "  ProjectSettings/ProjectSettings.asset       company, product, Android package name,\n"
    "                                              version 1.0, version code 1\n"
    "--chinese writes the Chinese-market package, key and product instead. A missing file is skipped.\n"
    "A value the next run would not find again is refused: a double quote in a manifest value, ': ' in a\n"
    "settings value, or a marker the rewrite searches for (e.g. productName).\n"
    "Exit status: 0 done, 1 a rewrite failed (that file is left as it was), 2 usage error.\n";

// A name enters values only through setValue, so one that is present has a non-empty, single-line
// value.
struct Options {
    std::map<std::string, std::string> values;  // by option name, e.g. "--package"
    bool landscape = false;
    bool chinese = false;
    bool help = false;

    // Gives an empty string for an option that was not given, which lets fillConfig copy every
    // option without asking first. Since setValue refuses empty values, empty here can only mean
    // absent.
    std::string value(const std::string& name) const {
        auto it = values.find(name);
        return it == values.end() ? std::string() : it->second;
    }
    bool has(const std::string& name) const { return values.count(name) != 0; }
};

// The options that take a value, and the files each value is written into.
struct ValueOption {
    const char* name;
    // These two flags choose the checks checkStable runs. A package name goes into both files and
    // must pass both; --project is written into neither and skips them.
    bool inManifest;
    bool inSettings;
};

const ValueOption kValueOptions[] = {
    {"--package", true, true},      {"--key", true, false},
    {"--company", false, true},     {"--product", false, true},
    {"--project", false, false},    {"--chinese-package", true, true},
    {"--chinese-key", true, false}, {"--chinese-product", false, true},
};
// The order decides which missing option is named first: an empty command line is answered with
// "--package is missing".
const std::vector<std::string> kRequired = {"--package", "--key", "--company", "--product"};
const std::vector<std::string> kRequiredChinese = {"--chinese-package", "--chinese-key", "--chinese-product",
                                                   "--company"};
// --company is left out because both modes need it.
const std::vector<std::string> kChineseOnly = {"--chinese-package", "--chinese-key", "--chinese-product"};

// Matches the whole argument exactly, so "--key=K" is not found. The pointer refers into the
// constant table and stays valid for the whole run; null tells parseOptions that the argument is
// unknown.
const ValueOption* findValueOption(const std::string& arg) {
    for (auto& option : kValueOptions)
        if (arg == option.name) return &option;
    return nullptr;
}

// Running the tool twice with the same values must give the same files: a
// value the next run would not find again where this run put it is refused.
void checkStable(const ValueOption& option, const std::string& value) {
    std::optional<std::string> fault;
    if (option.inManifest) fault = AndroidMainfestScript::manifestValueFault(value);
    // Runs only when the manifest check found nothing, so a package name that fails both is
    // reported with the manifest's reason.
    if (!fault && option.inSettings) fault = AndroidMainfestScript::settingsValueFault(value);
    if (fault) throw std::invalid_argument(std::string(option.name) + " " + *fault);
}

// Every check throws before the value is stored, so a refused value never reaches options.
void setValue(Options& options, const ValueOption& option, const std::string& value) {
    const std::string name = option.name;
    // A repeated option is an error even with the same value; neither the first nor the last
    // silently wins.
    if (options.has(name)) throw std::invalid_argument(name + " is given twice");
    if (value.empty()) throw std::invalid_argument(name + " needs a non-empty value");
    // Both files are rewritten line by line: a line break would split the line.
    if (value.find_first_of("\r\n") != std::string::npos)
        throw std::invalid_argument(name + " must not contain a line break");
    checkStable(option, value);
    options.values[name] = value;
}

void checkComplete(const Options& options) {
    // Stops at the first missing name, so one run reports one missing option.
    for (auto& name : options.chinese ? kRequiredChinese : kRequired)
        if (!options.has(name)) throw std::invalid_argument(name + " is missing");
    if (!options.chinese)
        for (auto& name : kChineseOnly)
            if (options.has(name)) throw std::invalid_argument(name + " is only used with --chinese");
    // Because a missing file is skipped, a mistyped folder could otherwise look like a successful
    // run. Checking it here ends with status 2 before anything is written.
    if (options.has("--project") && !std::filesystem::is_directory(options.value("--project")))
        throw std::invalid_argument("--project " + options.value("--project") + " is not a folder");
}

// Throws std::invalid_argument with a one-line reason on a bad command line.
Options parseOptions(const std::vector<std::string>& args) {
    Options options;
    // The index is also moved inside the loop, because a value option uses up two arguments. With
    // "--key K --landscape", i is 0 at --key, the ++i below takes K at 1, and the loop goes on at
    // 2.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") options.help = true;
        else if (arg == "--landscape") options.landscape = true;
        else if (arg == "--chinese") options.chinese = true;
        else if (auto* option = findValueOption(arg)) {
            if (i + 1 >= args.size()) throw std::invalid_argument(arg + " needs a value");
            setValue(options, *option, args[++i]);
        } else throw std::invalid_argument("unknown option " + arg);
    }
    // Help needs no other options, so completeness is not checked. The loop has still read every
    // argument, so an unknown option beside --help remains a usage error.
    if (!options.help) checkComplete(options);
    return options;
}

// Fills static members, so the values are shared by the whole process. main calls this before it
// obtains the script, whose members of the same names rewriteProject passes on. Options that were
// not given are written as empty strings.
void fillConfig(const Options& options) {
    AndroidMainfestConfig::islandscape = options.landscape;
    AndroidMainfestConfig::companeName = options.value("--company");
    AndroidMainfestConfig::productName = options.value("--product");
    AndroidMainfestConfig::packageName = options.value("--package");
    AndroidMainfestConfig::umentKey = options.value("--key");
    AndroidMainfestConfig::chinese_productName = options.value("--chinese-product");
    AndroidMainfestConfig::chinese_packageName = options.value("--chinese-package");
    AndroidMainfestConfig::chinese_umentKey = options.value("--chinese-key");
}

void copyErrorsToStderr() {
    Log::addSink([](std::string_view line) {
        // "ERROR: " is 7 characters long. On a shorter line substr returns what there is, so the
        // comparison simply fails.
        if (line.substr(0, 7) != "ERROR: ") return;
        // A string_view need not end in a null character, so the length is passed explicitly.
        // "ERROR: no access" comes out as "quiver-manifest: no access".
        std::fprintf(stderr, "quiver-manifest: %.*s\n", int(line.size() - 7), line.data() + 7);
    });
}

// Both files are always tried, so one run reports every failure.
bool rewriteProject(AndroidMainfestScript& script, bool chinese) {
    // Each result is stored before the two are joined. Calling both inside one && would skip the
    // settings file whenever the manifest failed.
    bool manifestOk = chinese ? script.init_pkg_value(script.chinese_packageName, script.chinese_umentKey)
                              : script.init_pkg_value(script.packageName, script.umentKey);
    // The arguments go in the order product, company, package; a swap would still compile if they
    // share a type.
    bool settingsOk =
        chinese ? script.init_pkg_value1(script.chinese_productName, script.companeName, script.chinese_packageName)
                : script.init_pkg_value1(script.productName, script.companeName, script.packageName);
    return manifestOk && settingsOk;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        // argv + 1 leaves out the program's name, so parseOptions sees only the user's arguments.
        options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "quiver-manifest: %s\n%s", e.what(), kUsage);
        return 2;
    }
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // The log outputs are attached before the rewrite starts, so its messages reach both streams.
    Log::toStdout();
    copyErrorsToStderr();
    fillConfig(options);
    // Declared out here so that a script made for --project lives until main returns; the
    // reference below points into it. Without --project it stays empty and the shared instance is
    // used.
    std::optional<AndroidMainfestScript> inProject;
    AndroidMainfestScript& script = options.has("--project") ? inProject.emplace(options.value("--project"))
                                                             : AndroidMainfestScript::getInstance();
    return rewriteProject(script, options.chinese) ? 0 : 1;
}
