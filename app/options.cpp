/*
 * Turns the command line into an Options value in a single left-to-right pass, throwing
 * std::invalid_argument at the first bad word. Helpers check numbers, sizes and regions as they
 * are met, while conflicts between options wait until the whole line is read. Nothing here touches
 * files or starts a run; the caller acts on the result and prints the reason and the usage text on
 * failure.
 */
#include "options.h"

#include <stdexcept>

namespace quiver::app {

namespace {

// Accepts text only if std::stoll consumes all of it, so "12abc" (2 of 5 characters used) is
// refused.
long long parseInteger(const std::string& option, const std::string& text, long long min) {
    size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception&) {
        // Text without a number and a number too large for long long both end here; zero
        // characters used makes the check below refuse them.
        used = 0;
    }
    // Empty text needs its own test: used and size are then both 0 and would match.
    if (used != text.size() || text.empty() || value < min)
        throw std::invalid_argument(option + " needs a whole number" +
                                    (min >= 0 ? " of at least " + std::to_string(min) : "") + ", not '" + text + "'");
    return value;
}

// "WIDTHxHEIGHT", each side a whole number from 16 to kMostPixels.
void readSize(const std::string& text, Options& o) {
    auto bad = [&] {
        return std::invalid_argument("--size needs WIDTHxHEIGHT in pixels, each from 16 to " +
                                     std::to_string(kMostPixels) + " (e.g. 720x1280), not '" + text + "'");
    };
    // Splits at the first 'x': "720x1280" gives "720" and "1280". In "720x1280x2" the second side
    // is "1280x2", which fails the digit test.
    size_t x = text.find('x');
    if (x == std::string::npos) throw bad();
    auto side = [&](const std::string& digits) {
        // The five-digit limit runs before std::stoi, so at most 99999 is converted and it cannot
        // overflow. It also refuses signs, spaces and long runs of leading zeros.
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
            throw bad();
        int value = std::stoi(digits);
        if (value < 16 || value > kMostPixels) throw bad();
        return value;
    };
    o.width = side(text.substr(0, x));
    o.height = side(text.substr(x + 1));
}

// The match is exact, so "CN" is refused.
std::string region(const std::string& text) {
    if (text != "cn" && text != "en") throw std::invalid_argument("--region needs cn or en, not '" + text + "'");
    return text;
}

}  // namespace

// The default size in this text is written by hand; keep it in step with kDefaultWidth and
// kDefaultHeight.
const char* usage() {
    return "usage: quiver [--headless] [--frames N] [--scene INDEX] [--size WxH] [--data-dir DIR] [--content DIR]\n"
           "              [--seed N]\n"
           "       quiver --screenshot FILE.png [--frames N] [--scene INDEX] [--size WxH] ...\n"
           "       quiver --validate [PATH...]\n"
           "  --headless      run without a window at a fixed step of 1/60 s (also what happens without a display)\n"
           "  --frames N      stop after N frames\n"
           "  --screenshot F  render N frames (default 1) at a fixed step of 1/60 s, write the last one to F\n"
           "                  (offscreen when there is no display)\n"
           "  --scene INDEX   start from this build index instead of the start-up scene\n"
           "  --scene PATH    open a scene file instead (e.g. scenes/services_test.json)\n"
           "  --size WxH      the window's size and the screenshot's, in pixels (default 540x960)\n"
           "  --record FILE   write this play's touches to a replay file at exit\n"
           "  --replay FILE   play a replay headless at its fixed step (docs/replay-format.md); with\n"
           "                  --screenshot F --frames N, draw it and write frame N\n"
           "  --report FILE   at exit, write the run's outcome as one JSON object (\"-\": stdout, last line)\n"
           "  --data-dir DIR  keep the player's settings in DIR\n"
           "  --content DIR   read the game's content from DIR\n"
           "  --seed N        seed the random source\n"
           "  --region cn|en  the host services' region, over the scenes' own (cn: domestic, en: overseas)\n"
           "  --host-type N   the host type code the desktop host reports (default 1)\n"
           "  --lang LOCALE   the desktop host's language, as if the system locale were LOCALE (zh, en, ...)\n"
           "  --validate      check scene and prefab files (all of content/ by default), print each error\n";
}

Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word and moves i past it, so the loop doesn't read it as an option. The
        // word is taken whatever it looks like, even one starting with "--". The reference a was
        // bound before i moves, so messages still name the option.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        // Bare words count as paths only once --validate has been seen, so they must follow it. A
        // repeated single-value option keeps its last value.
        if (a == "--headless") o.headless = true;
        else if (a == "--frames") o.frames = long(parseInteger(a, value(), 1));
        else if (a == "--scene") {
            const std::string& v = value();
            // Digits alone mean a build index, as in "3"; anything else, including "-1" or an
            // empty word, is kept as a path.
            if (!v.empty() && v.find_first_not_of("0123456789") == std::string::npos)
                o.scene = int(parseInteger(a, v, 0));
            else o.scenePath = v;
        } else if (a == "--record") o.record = value();
        else if (a == "--replay") o.replay = value();
        else if (a == "--report") o.report = value();
        else if (a == "--data-dir") o.dataDir = value();
        else if (a == "--content") o.contentDir = value();
        else if (a == "--seed") o.seed = static_cast<unsigned long long>(parseInteger(a, value(), 0));
        else if (a == "--screenshot") o.screenshot = value();
        else if (a == "--size") readSize(value(), o);
        else if (a == "--region") o.region = region(value());
        else if (a == "--host-type") o.hostType = int(parseInteger(a, value(), 0));
        else if (a == "--lang") o.lang = value();
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--validate") o.validate = true;
        else if (o.validate && a.rfind("--", 0) != 0) o.validatePaths.push_back(a);
        else throw std::invalid_argument("unknown option '" + a + "'");
    }
    // Tested after the loop so that option order doesn't matter. These test whether an option was
    // given, not its value, so --scene 0 conflicts too.
    if (o.replay && (o.record || o.scene || o.scenePath))
        throw std::invalid_argument("--replay plays a recorded run: it takes no --record or --scene");
    if (o.screenshot && o.headless) throw std::invalid_argument("--screenshot draws frames: it cannot run --headless");
    return o;
}

}  // namespace quiver::app
