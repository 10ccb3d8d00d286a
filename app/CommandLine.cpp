/*
 * Turns the arguments into a GameOptions or into one sentence saying what is wrong. A loop reads
 * them from left to right, an option with a value also taking the argument after it, and the first
 * mistake ends the parse. Options that exclude each other are compared only after the loop, so
 * their order on the command line does not matter. When an option is repeated the last value
 * stands, except for --tap and --key, which add up in one script.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <optional>

namespace app {
namespace {

std::string quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Capitals are accepted, so "shot.PNG" passes. The length test comes first because the start of
// the last four characters would otherwise wrap below zero.
bool endsWithPng(std::string_view name) {
    if (name.size() < 4) return false;
    std::string tail(name.substr(name.size() - 4));
    // tolower is undefined for negative values, which a plain char can hold for bytes outside
    // ASCII, hence the cast to unsigned char.
    for (char& c : tail)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".png";
}

// Splits at the first x: "1600x900" gives 1600 and 900. A second x ends up in the height and fails
// the digit test, as in "1x2x3". The width may already be written when the height fails, so the
// outputs count only if the result is true. Whether the size is sensible is left to the caller.
bool parseSize(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    auto number = [](std::string_view digits, int& out) {
        // Five digits reach 99999 at most, so atoi cannot overflow an int.
        if (digits.empty() || digits.size() > 5) return false;
        for (char c : digits)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        out = std::atoi(std::string(digits).c_str());
        return true;
    };
    return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

// Digits with at most one decimal point ("3", "0.5", "2."): no sign, exponent, hexadecimal, "inf" or "nan",
// so what is typed is what runs. Nothing when the text is not of that form.
std::optional<double> plainDecimal(std::string_view text) {
    if (text.empty() || text.size() > 32) return std::nullopt;
    bool point = false;
    bool digit = false;
    for (char c : text) {
        // Only the first point is taken here; a second one, as in "1.2.3", falls through to the
        // digit test and is refused.
        if (c == '.' && !point) {
            point = true;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            digit = true;
        } else {
            return std::nullopt;
        }
    }
    // Refuses a lone ".", which passes the loop but holds no number.
    if (!digit) return std::nullopt;
    // The text is known to be digits and a point by now, so strtod needs no check of where it
    // stopped.
    return std::strtod(std::string(text).c_str(), nullptr);
}

// A whole number from `low` to `high`, nothing else on the text.
bool parseWhole(const std::string& text, long low, long high, int& out) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first character it cannot use: for "12a" end points at the "a", not at
    // the terminator, and the text is refused. On failure out keeps its value. The bounds must lie
    // within int, as they do in the calls below, or the cast would cut the number.
    if (text.empty() || !end || *end != '\0' || errno == ERANGE || value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

} // namespace

// The limits written out here, such as levels 1 to 12, 640x480 and 86400 seconds, are checked by
// parseCommandLine with numbers of its own, so both must change together. Only the scene names are
// filled in from the caller's list.
std::string usageText(const std::vector<std::string>& scenes) {
    std::string text =
        "usage: pocket-pilots [options]\n"
        "\n"
        "Without options the game opens its window on the main menu.\n"
        "\n"
        "  --scene NAME       start on another scene (names below)\n"
        "  --fullscreen       start full screen (F11 or Alt+Enter switch it while playing)\n"
        "  --window WxH       the window's size, for example --window 1600x900 (at least 640x480)\n"
        "  --level N          make level N (1 to 12) the current one, to start a gameplay scene directly\n"
        "  --seconds S        stop after S seconds (above 0, at most a day: 86400)\n"
        "  --screenshot FILE  write the last picture to FILE, a .png (draws off screen without a display)\n"
        "  --headless         run without a window for --seconds of 1/60 s frames and print a summary\n"
        "  --autopilot        the autopilot plays from the main menu on a save of its own: headless the\n"
        "                     whole game with a line per level, in the window on and on\n"
        "  --child AGE        with --headless: the child-model report, every level played by a child of\n"
        "                     5, 7 or 9 years over a few seeds (--level N plays level N alone), with\n"
        "                     the runs finished, the stars, the times against par, what ended the\n"
        "                     failed runs, and how many level plays open levels 7 and 10\n"
        "  --child-seeds N    runs per level in the report (default 8)\n"
        "  --jobs N           report runs played at once (default: the machine's cores, at most 6)\n"
        "  --one-key          with --headless: the same report for a player who only holds forward\n"
        "  --pars             with --headless: the report for 9 years (or --child AGE) with each\n"
        "                     level's suggested par, its median time rounded up\n"
        "                     (with --verbose the report also prints every run)\n"
        "  --tap NAME@S       tap the button named NAME S seconds into the run (for screenshots)\n"
        "  --key KEY@S[-T]    press KEY at S seconds (held until T); KEY is a letter, a digit, Escape,\n"
        "                     Enter, Space, Up, Down, Left or Right\n"
        "  --quality Q        the picture's quality: fast, smooth, or auto (measured at start; the default)\n"
        "  --startup-mark     print \"first frame presented\" when the first picture is on show\n"
        "  --touch            the screen is a touch screen: the helicopter starts on its on-screen controls\n"
        "  --verbose          print the game's diagnostics as well as its warnings\n"
        "  --version          print the version and stop\n"
        "  --help, -h         print this and stop\n"
        "\n"
        "Scenes:";
    for (const std::string& s : scenes)
        text += "\n  " + s;
    text += "\n\nWhile playing: F11 full screen, F12 screenshot (saved in your Pictures folder), Escape back.\n";
    return text;
}

ParsedCommandLine parseCommandLine(const std::vector<std::string_view>& args, const std::vector<std::string>& scenes) {
    ParsedCommandLine out;
    GameOptions& o = out.options;
    // With an empty list the scene stays empty, and any --scene is then refused.
    if (!scenes.empty()) o.scene = scenes.front();
    // Returns a copy of the result so far, with the options read before the mistake still set, so
    // a caller must look at ok before using them.
    auto fail = [&out](std::string message) {
        out.ok = false;
        out.error = std::move(message);
        return out;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Says only that another argument follows, not that it suits as a value: in "--scene
        // --headless" the second word is taken as the scene's name and refused as unknown.
        const bool hasValue = i + 1 < args.size();
        auto takesValue = [&](std::string_view what) { return "--" + std::string(arg.substr(2)) + " needs " + std::string(what); };
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--autopilot") {
            o.autopilot = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--startup-mark") {
            o.startupMark = true;
        } else if (arg == "--touch") {
            o.touch = true;
        } else if (arg == "--quality") {
            if (!hasValue) return fail(takesValue("fast, smooth or auto"));
            // Stepping i here uses up the value, so the loop does not read it again as an option.
            const std::string_view text = args[++i];
            if (text != "fast" && text != "smooth" && text != "auto")
                return fail("--quality takes fast, smooth or auto, not " + quoted(text));
            o.quality = std::string(text);
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--scene") {
            if (!hasValue) return fail(takesValue("a scene name"));
            const std::string_view name = args[++i];
            // Names are compared exactly, capitals included, and a refusal lists all the scenes to
            // choose from.
            bool known = false;
            for (const std::string& s : scenes)
                known = known || s == name;
            if (!known) {
                std::string list;
                for (const std::string& s : scenes)
                    list += (list.empty() ? "" : ", ") + quoted(s);
                return fail("there is no scene " + quoted(name) + "; the scenes are " + list);
            }
            o.scene = std::string(name);
        } else if (arg == "--seconds") {
            if (!hasValue) return fail(takesValue("a number of seconds"));
            const std::string_view text = args[++i];
            const std::optional<double> seconds = plainDecimal(text);
            // plainDecimal already refuses a minus sign, so the lower test is there for zero in
            // forms such as "0" or "0.0".
            if (!seconds || *seconds <= 0 || *seconds > maxRunSeconds)
                return fail("--seconds takes a number of seconds above 0 and at most 86400 (a day), like 3 or 0.5, not " +
                            quoted(text));
            o.seconds = *seconds;
            // Lets later code tell a typed 5 from the default of 5.
            o.secondsGiven = true;
        } else if (arg == "--level") {
            if (!hasValue) return fail(takesValue("a level number from 1 to 12"));
            const std::string text(args[++i]);
            if (!parseWhole(text, 1, 12, o.level))
                return fail("--level takes a level number from 1 to 12, not " + quoted(text));
        } else if (arg == "--child") {
            if (!hasValue) return fail(takesValue("an age: 5, 7 or 9"));
            const std::string text(args[++i]);
            // The range admits 5 to 9 and the remainder test drops 6 and 8, which leaves 5, 7 and
            // 9.
            if (!parseWhole(text, 5, 9, o.child) || o.child % 2 == 0)
                return fail("--child takes an age of 5, 7 or 9 years, not " + quoted(text));
        } else if (arg == "--child-seeds") {
            if (!hasValue) return fail(takesValue("a number of runs per level"));
            const std::string text(args[++i]);
            // The report numbers its seeds from the level times 1000, so more than 1000 runs per
            // level would run into the next level's seeds.
            if (!parseWhole(text, 1, 1000, o.childSeeds))
                return fail("--child-seeds takes a number of runs from 1 to 1000, not " + quoted(text));
        } else if (arg == "--jobs") {
            if (!hasValue) return fail(takesValue("a number of runs at once"));
            const std::string text(args[++i]);
            if (!parseWhole(text, 1, 64, o.jobs))
                return fail("--jobs takes a number of runs at once from 1 to 64, not " + quoted(text));
        } else if (arg == "--one-key") {
            o.oneKey = true;
        } else if (arg == "--pars") {
            o.pars = true;
        } else if (arg == "--window") {
            if (!hasValue) return fail(takesValue("a size like 1280x720"));
            const std::string_view text = args[++i];
            if (!parseSize(text, o.width, o.height))
                return fail("--window takes a size like 1280x720, not " + quoted(text));
            // Apart from the form check above: "100x100" is well formed but too small. Both sides
            // are tested, as either may be out of range alone.
            if (o.width < 640 || o.height < 480 || o.width > 16384 || o.height > 16384)
                return fail("--window takes a size from 640x480 to 16384x16384, not " + quoted(text));
            o.windowGiven = true;
        } else if (arg == "--tap" || arg == "--key") {
            if (!hasValue) return fail(takesValue(arg == "--tap" ? "NAME@SECONDS" : "KEY@SECONDS"));
            const std::string_view text = args[++i];
            // Both parsers yield the same kind of optional step, so taps and keys share one list
            // and one error path.
            const auto step = arg == "--tap" ? parseScriptedTap(text) : parseScriptedKey(text);
            if (!step)
                return fail(std::string(arg) + " takes " +
                            (arg == "--tap" ? "a button's name and a time, like BtnPlay@2.5"
                                            : "a key and a time, like Escape@11 or W@1-2.5") +
                            ", not " + quoted(text));
            // Kept in the order typed; nothing here sorts the steps by time.
            o.script.push_back(*step);
        } else if (arg == "--screenshot") {
            if (!hasValue) return fail(takesValue("a file name ending in .png"));
            o.screenshot = std::string(args[++i]);
            if (!endsWithPng(o.screenshot))
                return fail("--screenshot writes a PNG picture: give a file name ending in .png, not " + quoted(o.screenshot));
        } else {
            return fail("unknown option " + quoted(arg) + " (--help lists them)");
        }
    }
    // Any of the three asks for the report, so --pars alone is enough and also needs --headless.
    // An age of 0 means none was given.
    const bool report = o.child != 0 || o.oneKey || o.pars;
    if (report && !o.headless) return fail("the child-model report runs without a window: add --headless");
    if (report && o.autopilot) return fail("--autopilot plays the whole game; it cannot go with a report's player");
    // The one-key player has no age, and the suggested pars are drawn from a child's runs, so
    // neither option fits it.
    if (o.oneKey && (o.child != 0 || o.pars)) return fail("--one-key is a player of its own; it cannot go with --child or --pars");
    if (o.headless && !o.screenshot.empty())
        return fail("--screenshot takes the window's picture, so it cannot go with --headless");
    if (o.headless && o.fullscreen) return fail("--fullscreen needs the window, so it cannot go with --headless");
    return out;
}

} // namespace app
