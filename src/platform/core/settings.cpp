/*
 * Keeps integer settings in memory and mirrors them to a JSON file, writing the whole file after
 * each change. open picks the file and loads it; an empty file_ means memory only, and then save
 * reports success without writing. Failures to read or write are logged and the game goes on with
 * the values in memory.
 */
#include "platform/core/settings.h"

#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/process_state.h"

namespace quiver {

namespace fs = std::filesystem;

Settings& Settings::get() { return processWide(&Settings::resetForProcess); }

void Settings::resetForProcess() {
    closeToMemory();
    // closeToMemory leaves this callback in place, so a full reset has to drop it here.
    afterWrite_ = nullptr;
}

void Settings::open(const fs::path& dataDir) {
    values_.clear();
    // Lets the first failure with the new folder be logged even if saves to the previous one were
    // failing.
    saveFailing_ = false;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        Log::error("settings: cannot create data folder " + dataDir.string() + ": " + ec.message() +
                   "; progress is kept in memory only");
        saveFailing_ = true;  // that line says it all: the saves that fail after it stay quiet
    }
    file_ = dataDir / kFileName;
    load();
}

void Settings::closeToMemory() {
    file_.clear();
    values_.clear();
    saveFailing_ = false;
}

void Settings::load() {
    std::error_code ec;
    if (fs::is_directory(file_, ec)) {
        Log::error("settings: " + file_.string() +
                   " is a folder, not a settings file; it is left alone and "
                   "progress is kept in memory only");
        // With no path, save returns early and never tries to replace the folder.
        file_.clear();
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;  // no file yet: defaults
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    try {
        auto json = nlohmann::json::parse(text.str());
        if (!json.is_object()) throw std::runtime_error("not a JSON object");
        // Filled apart from values_, so a bad entry halfway through leaves none of the file's
        // values behind.
        std::map<std::string, int, std::less<>> loaded;
        for (auto& [key, value] : json.items()) {
            if (!value.is_number_integer()) throw std::runtime_error("value of '" + key + "' is not an integer");
            // Read wider than int so that a value such as 3000000000 is caught by the range check
            // instead of being changed by the cast.
            auto v = value.get<long long>();
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                throw std::runtime_error("value of '" + key + "' is out of range");
            loaded[key] = int(v);
        }
        values_ = std::move(loaded);
    } catch (const std::exception& e) {
        Log::error("settings: " + file_.string() + " cannot be read (" + e.what() + ")");
        keepAside();
    }
}

void Settings::keepAside() {
    fs::path aside = file_;
    aside += ".corrupt";
    // Looks for a free name so earlier kept files survive: first ".corrupt", then ".corrupt.1",
    // ".corrupt.2" and so on.
    for (int n = 1; fs::exists(aside); ++n) {
        aside = file_;
        aside += ".corrupt." + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(file_, aside, ec);
    if (ec) Log::error("settings: cannot keep the unreadable file aside: " + ec.message());
    else Log::write("settings: unreadable file kept as " + aside.string() + "; starting from defaults");
}

// One line when saves start failing, one when they work again: a game that
// saves at every step never floods its log.
void Settings::saveFailed(const std::string& what) {
    // Logs only on the change from working to failing; save clears the flag once a write succeeds.
    if (!saveFailing_) Log::error(what + "; progress is kept in memory until a save succeeds");
    saveFailing_ = true;
}

bool Settings::save() {
    if (file_.empty()) return true;
    nlohmann::json json = nlohmann::json::object();
    for (auto& [key, value] : values_) json[key] = value;
    std::string text = json.dump(2) + "\n";

    // The text goes to a temporary file beside the real one, which is then renamed over it, so a
    // write that fails midway leaves the previous settings whole. Being in the same folder lets
    // the rename replace the file in one step.
    fs::path temp = file_;
    temp += ".tmp";
    FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) {
        saveFailed("settings: cannot write " + temp.string());
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // ok stands last in these lines so that the flush, sync and close still run after an earlier
    // failure; otherwise the file would stay open.
    ok = std::fflush(out) == 0 && ok;
    // Asks for the data to reach the disk before the rename makes it the settings file.
    ok = ::fsync(fileno(out)) == 0 && ok;
    ok = std::fclose(out) == 0 && ok;
    std::error_code ec;
    if (ok) fs::rename(temp, file_, ec);
    if (!ok || ec) {
        saveFailed("settings: cannot save " + file_.string() + (ec ? ": " + ec.message() : ""));
        // Reuses ec so that a failed removal doesn't throw; the message above has already taken
        // its text.
        fs::remove(temp, ec);
        return false;
    }
    if (saveFailing_) Log::write("settings: saved to " + file_.string() + " again");
    saveFailing_ = false;
    // Reached only after a real write, not for memory-only settings or a failed save.
    if (afterWrite_) afterWrite_();
    return true;
}

int Settings::getInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void Settings::setInt(const std::string& key, int value) {
    values_[key] = value;
    // The result is not needed here: if the save fails, the new value stays in memory and goes out
    // with the next save that works.
    save();
}

void Settings::setInts(std::initializer_list<std::pair<std::string, int>> values) {
    // All pairs are stored before the single save, so the file never holds only part of the group.
    // If a key appears twice, the later value wins.
    for (auto& [key, value] : values) values_[key] = value;
    save();
}

bool Settings::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Settings::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting an absent key costs no write.
    if (it == values_.end()) return;
    values_.erase(it);
    save();
}

void Settings::deleteAll() {
    values_.clear();
    save();
}

}  // namespace quiver
