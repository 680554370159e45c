#pragma once
// The persistent settings store: integers by string key, kept in one JSON
// file (settings.json) in the player's data folder.
//
// Every write replaces the file atomically (temporary file, flush, rename), so
// an interrupted write leaves the previous file whole. A file that cannot be
// read is kept aside as settings.json.corrupt (numbered if one exists), the
// event is logged, and the store starts from defaults. A write that fails is
// logged (once, until a write succeeds again, which is logged too; a data
// folder that cannot be created is that one line); the value stays in memory
// and the game goes on. Without a data folder the store lives in memory only.
// A settings.json that is a folder is left alone: one line says so, and the
// store keeps progress in memory only.
//
// Keys that move together are set in one call (setInts): one write, so after
// a crash the file holds all of them old or all of them new.
//
// A port whose files need a step of their own to last (the browser's) sets
// an after-write hook: it runs after every write that reached the file.

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace quiver {

class Settings {
public:
    static Settings& get();

    void open(const std::filesystem::path& dataDir);
    void closeToMemory();

    int getInt(std::string_view key, int defaultValue = 0) const;
    void setInt(const std::string& key, int value);
    // Every key at once, in one write.
    void setInts(std::initializer_list<std::pair<std::string, int>> values);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    const std::map<std::string, int, std::less<>>& all() const { return values_; }
    const std::filesystem::path& file() const { return file_; }
    // Kept across open() and closeToMemory(); a process reset clears it.
    void setAfterWrite(std::function<void()> hook) { afterWrite_ = std::move(hook); }
    static constexpr const char* kFileName = "settings.json";

private:
    void resetForProcess();
    void load();
    void keepAside();
    bool save();
    void saveFailed(const std::string& what);

    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> values_;
    bool saveFailing_ = false;  // logged; quiet until a save succeeds
    std::function<void()> afterWrite_;
};

}  // namespace quiver
