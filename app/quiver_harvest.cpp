// quiver-harvest: collects the texts of a scene's interface panels into the
// harvest file as translation-table rows ({"1.0","","TEXT"},) for a translator.
// It loads the scene headless (on-load and on-enable steps run, no frame),
// optionally starts a fresh harvest file, then harvests each named panel.
// Exit status: 0 done, 1 file-system error, 2 usage error, 3 the scene or a
// panel cannot be found or loaded.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "localisation/language_manager.h"
#include "platform/core/content_path.h"
#include "platform/core/world.h"
#include "platform/host/host_bridge.h"
#include "platform/resources/resources.h"
#include "platform/scene_io/scene_file.h"
#include "tools/file_manager.h"
#include "tools/tool_components.h"

using namespace quiver;
namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: quiver-harvest SCENE.json [--panel OBJECT-NAME]... [--fresh] [--out PATH] [--content DIR]\n"
    "Appends the texts of each panel's text widgets (the panel object and everything below it,\n"
    "hidden objects included) to the harvest file as rows {\"1.0\",\"\",\"TEXT\"}, one text once.\n"
    "  SCENE.json    a scene file: a path on disk, or a content path such as scenes/level1.json\n"
    "  --panel NAME  an object of the scene by name (or NAME/child/path); may be repeated;\n"
    "                default: the object named Canvas\n"
    "  --fresh       delete the harvest file first\n"
    "  --out PATH    the harvest file (default: E:/languageconfig.txt)\n"
    "  --content DIR the game's content folder (default: found beside the executable)\n"
    "Rows are written only when the scene's LanguageManager has printTextArrr set.\n"
    "Numeric texts (12, -3.5, the empty text) are never harvested.\n"
    "Exit status: 0 done, 1 file-system error, 2 usage error, 3 scene or panel not found or not loadable.\n";

struct Options {
    std::string scene;
    std::vector<std::string> panels;
    bool fresh = false;
    std::string out = FileManager::kHarvestFile;
    std::optional<std::string> content;
    bool help = false;
};

std::string valueAfter(const std::vector<std::string>& args, std::size_t& i) {
    if (i + 1 >= args.size() || args[i + 1].empty()) throw std::invalid_argument(args[i] + " needs a value");
    return args[++i];
}

// Throws std::invalid_argument with a one-line reason on a bad command line.
Options parseOptions(const std::vector<std::string>& args) {
    Options options;
    bool outGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") options.help = true;
        else if (arg == "--fresh") options.fresh = true;
        else if (arg == "--panel") options.panels.push_back(valueAfter(args, i));
        else if (arg == "--out") {
            if (outGiven) throw std::invalid_argument("--out is given twice");
            outGiven = true;
            options.out = valueAfter(args, i);
        } else if (arg == "--content") options.content = valueAfter(args, i);
        else if (arg.rfind("--", 0) == 0) throw std::invalid_argument("unknown option " + arg);
        else if (!options.scene.empty()) throw std::invalid_argument("more than one scene file: " + arg);
        else options.scene = arg;
    }
    if (options.help) return options;
    if (options.scene.empty()) throw std::invalid_argument("no scene file given");
    if (options.panels.empty()) options.panels.push_back("Canvas");
    return options;
}

// Answers the language query with the scenes' authoring language (known from
// the manager's isChinese before it asks), so translation steps that run while
// the scene loads leave the authored texts as they are. Nothing else is hosted.
class AuthoringLanguageHost : public HostBridge {
public:
    void callStatic(const std::string& className, const std::string& method) override { unhosted(method); }
    void callStatic(const std::string& className, const std::string& method, const std::string&) override {
        unhosted(method);
    }
    int callActivityInt(const std::string& method) override {
        if (method != "getLanguageType") unhosted(method);
        constexpr int kChineseCode = 1, kEnglishCode = 0;
        return LanguageManager::changeType == 1 ? kChineseCode : kEnglishCode;
    }

private:
    [[noreturn]] static void unhosted(const std::string& method) {
        throw HostError("quiver-harvest runs without a host application: " + method + " is not available");
    }
};

struct ProblemExit : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ProblemExit("cannot read the scene file " + path.string());
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file inside the content folder loads by its content path, so that the
// scene's prefabs and sprites resolve as in the game; any other file by its text.
std::vector<Ref<SceneObject>> buildScene(const std::string& scene, const fs::path& contentRoot) {
    if (!fs::is_regular_file(scene)) return SceneFiles::get().buildScene(scene);
    fs::path inside = fs::weakly_canonical(scene).lexically_relative(fs::weakly_canonical(contentRoot));
    if (!inside.empty() && *inside.begin() != "..") return SceneFiles::get().buildScene(inside.generic_string());
    return SceneFiles::get().buildSceneText(scene, readWhole(scene));
}

void loadScene(const std::string& scene, const fs::path& contentRoot) {
    try {
        World::Batch batch;  // on-load and on-enable steps run when it ends
        buildScene(scene, contentRoot);
    } catch (const SceneLoadError& e) {
        std::string lines;
        for (auto& problem : e.problems) lines += "\n  " + problem;
        throw ProblemExit("the scene cannot be loaded:" + lines);
    }
}

Ref<SceneObject> findInSubtree(const Ref<SceneObject>& root, const std::string& name) {
    if (root->name == name) return root;
    for (auto& child : root->children())
        if (auto found = child ? findInSubtree(child, name) : Ref<SceneObject>()) return found;
    return {};
}

// The first object of that name in scene order, hidden ones included; with
// '/', a path of child names below it.
Ref<SceneObject> findPanel(const std::string& path) {
    std::string first = path.substr(0, path.find('/'));
    std::string rest = first.size() < path.size() ? path.substr(first.size() + 1) : "";
    for (auto& root : World::get().roots()) {
        Ref<SceneObject> found = findInSubtree(root, first);
        if (found && !rest.empty()) found = found->findChild(rest);
        if (found) return found;
    }
    throw ProblemExit("the scene has no object named " + path);
}

// Says why nothing will be written, or nothing when rows will be.
std::optional<std::string> writingOff() {
    const LanguageManager* manager = LanguageManager::_instance.get().get();
    if (!manager) return "the scene has no LanguageManager, so no rows are written";
    if (!manager->printTextArrr) return "the scene's LanguageManager has printTextArrr off, so no rows are written";
    return std::nullopt;
}

int harvest(const Options& options, const fs::path& contentRoot) {
    loadScene(options.scene, contentRoot);
    std::vector<Ref<SceneObject>> panels;
    for (auto& name : options.panels) panels.push_back(findPanel(name));
    auto off = writingOff();
    if (off) std::fprintf(stderr, "quiver-harvest: %s\n", off->c_str());
    if (options.fresh) FileManager::addRootText(panels.front(), options.out);
    std::size_t before = FileManager::addht->size();
    for (auto& panel : panels) FileManager::partText(panel, options.out);
    std::size_t collected = FileManager::addht->size() - before;
    if (off) std::printf("%zu texts collected, none written\n", collected);
    else std::printf("%zu rows written to %s\n", collected, options.out.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "quiver-harvest: %s\n%s", e.what(), kUsage);
        return 2;
    }
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    auto content = options.content ? std::optional<fs::path>(*options.content) : findContentDir(argv[0]);
    if (!content || !fs::is_directory(*content)) {
        std::fprintf(stderr, "quiver-harvest: cannot find the content folder; give it with --content DIR\n");
        return 2;
    }
    SceneFiles::get().setContentRoot(*content);
    Resources::get().setContentRoot(*content);
    HostBridge::install(std::make_shared<AuthoringLanguageHost>());
    registerToolComponents();
    try {
        return harvest(options, *content);
    } catch (const fs::filesystem_error& e) {
        std::fprintf(stderr, "quiver-harvest: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quiver-harvest: %s\n", e.what());
        return 3;
    }
}
