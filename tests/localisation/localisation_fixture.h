#pragma once
// Localisation tests: a content folder built at run time (sprites the scenes
// name under resources/ui, localised ones under resources/chinese/...), the
// scripted host answering the language query, and the language manager as a
// scene carries it, loaded on its own object kept across scene loads.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "game_components.h"
#include "localisation/language_manager.h"
#include "platform/core/world.h"
#include "platform/engine/engine.h"
#include "platform/host/scripted_host.h"
#include "platform/resources/resources.h"
#include "platform/resources/tiny_png.h"
#include "platform/scene_io/scene_file.h"

namespace quiver::test {

namespace fs = std::filesystem;

// Host language codes of the language types used most.
constexpr int kChineseCode = 1;
constexpr int kEnglishCode = 0;

class LocalisationContent {
public:
    LocalisationContent() {
        static std::atomic<int> counter{0};
        root_ = fs::temp_directory_path() /
                ("quiver-l10n-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root_);
        fs::create_directories(root_ / "resources");
        use();
    }
    ~LocalisationContent() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    LocalisationContent(const LocalisationContent&) = delete;
    LocalisationContent& operator=(const LocalisationContent&) = delete;

    // Points the resource store and the scene loader here (again after a process-state reset).
    void use() const {
        Resources::get().setContentRoot(root_);
        SceneFiles::get().setContentRoot(root_);
    }
    // A PNG at resources/<relative>.png.
    void sprite(const std::string& relative, uint32_t width, uint32_t height) const {
        writeFile(root_ / "resources" / (relative + ".png"), tinyPng(width, height));
    }
    SpriteRef load(const std::string& relative) const { return Resources::get().loadSprite(relative); }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

// The manager on an object named "LanguageManager", loaded as a scene load
// would: fields first, then its on-load step.
inline Ref<LanguageManager> loadManager(bool isChinese, const std::string& font = "", bool printTextArrr = false) {
    registerGameComponents();
    Ref<LanguageManager> manager;
    {
        World::Batch batch;
        manager = World::get().create("LanguageManager")->addComponent<LanguageManager>();
        manager->isChinese = isChinese;
        manager->font = font;
        manager->printTextArrr = printTextArrr;
    }
    return manager;
}

// The scripted host answering `hostCode`, then the manager.
inline Ref<LanguageManager> loadManagerFor(int hostCode, bool isChinese, const std::string& font = "") {
    ScriptedHost::install().answer("getLanguageType", hostCode);
    return loadManager(isChinese, font);
}

// Replaces the scene (the kept manager stays) with a scene file's text.
inline void loadSceneText(const std::string& text) {
    Engine::get().loadSceneNow(
        SceneEntry{"scene.json", [text] { SceneFiles::get().buildSceneText("scene.json", text); }});
}

}  // namespace quiver::test
