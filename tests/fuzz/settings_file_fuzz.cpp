// libFuzzer target: whatever bytes the settings file holds, opening the store
// either reads every value or keeps the file aside whole and starts from
// defaults; what the store then saves reads back the same.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/settings.h"

namespace {

namespace fs = std::filesystem;
using namespace quiver;

void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "settings_file_fuzz: %s\n", what);
    std::abort();
}

// Binary mode and stream buffer iterators keep whitespace and line ends as they are, so the result
// can be compared byte for byte. A file that cannot be opened gives an empty string.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path setUp() {
    Log::addSink([](std::string_view) {});  // keep the fuzzer's output readable
    // The process id keeps fuzzers that run side by side from deleting each other's directory.
    return fs::temp_directory_path() / ("quiver-settings-fuzz-" + std::to_string(getpid()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path dir = setUp();
    // A file kept aside by the previous input would otherwise make this input look unreadable
    // below.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / Settings::kFileName;
    const std::string input(reinterpret_cast<const char*>(data), size);
    // The stream is a temporary, so it is closed and its bytes are written out before the store
    // opens the file.
    std::ofstream(file, std::ios::binary) << input;

    auto& settings = Settings::get();
    settings.open(dir);
    fs::path aside = file;
    aside += ".corrupt";
    if (fs::exists(aside)) {
        check(!fs::exists(file), "an unreadable file stayed in place");
        check(bytesOf(aside) == input, "the file kept aside is not the unreadable file, byte for byte");
        check(settings.all().empty(), "an unreadable file gave values");
    } else {
        check(bytesOf(file) == input, "reading the file changed it");
    }

    auto before = settings.all();
    settings.setInt("fuzz.saved", 7);
    // The expected map is changed by hand and not read back from the store. An input that already
    // held this key ends at 7 in both.
    before["fuzz.saved"] = 7;
    settings.open(dir);
    check(settings.all() == before, "what was saved does not read back the same");
    check(!fs::exists(dir / "settings.json.corrupt.1"), "a saved file was unreadable");

    ProcessState::reset();
    return 0;
}
