/*
 * Turns the program's arguments into a CommandLine, or into one error message. The parser walks
 * the arguments from left to right, and small lambdas that share the loop index and the error text
 * fetch and check each option's value. Once all options are read, a second stage turns away
 * combinations that contradict each other or lack a partner. The first mistake in either stage
 * ends the parse. The help text is a separate literal, so a new option has to be added both there
 * and in the parser's chain.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <limits>
#include <type_traits>

#include <fmt/format.h>

namespace app {

namespace {

// Decimal digits inside the type's range and nothing else: from_chars takes no '+' and no spaces,
// a '-' only for signed types, and the end check turns away "5x".
template <typename Number>
bool ParseNumber(const std::string& text, Number& out)
{
    // An empty text or a '-' before an unsigned number gives invalid_argument, and a number too
    // large for the type gives result_out_of_range: "3000000000" fails as an int but fits the
    // unsigned seed.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

const char* Usage()
{
    // The adjacent literals join into one string with static lifetime, so the caller may keep the
    // pointer and must not free it.
    return "usage: spellhands [options]\n"
           "  (no options)            open the window and play\n"
           "  --headless              run without a window\n"
           "  --scene NAME            start in this scene instead of the first of the build list\n"
           "  --frames N              run N frames and exit (headless: frames of 1/60 s)\n"
           "  --autoplay N            let the bot play N levels from boot (a lost level counts and is\n"
           "                          restarted); prints a line per level ('shown level 4 (Level02_Yard)':\n"
           "                          the level number shown to the player, then the scene) and a summary;\n"
           "                          exit 1 when a level runs past the time limit\n"
           "  --idle                  with --autoplay: the bot presses start but never attacks\n"
           "  --level-time-limit S    with --autoplay: game seconds a level may last (default 300)\n"
           "  --validate              check every file under content/ and exit\n"
           "  --data-dir DIR          where saved progress and logs live\n"
           "  --content DIR           the content folder (default: the one built with)\n"
           "  --remote-config FILE    the remote values the publisher service answers with\n"
           "  --seed N                seed the random generator; it fixes headless runs only (the\n"
           "                          window's frames follow the clock, so its play differs)\n"
           "  --fps N                 in the window: frames a second (default: the game's 60; 0 as\n"
           "                          fast as it can)\n"
           "  --verbose               the terminal shows every log line, not only warnings and errors\n"
           "  --screenshot FILE       in the window: render --frames N frames of 1/60 s, save the last\n"
           "                          one as a PNG and exit; with --autoplay, save the frame half a\n"
           "                          second into the bot's first attack instead\n"
           "  --screenshot-after-win  with --autoplay and --screenshot: save the frame a moment after\n"
           "                          the first win instead, with the level finish window open\n"
           "  --screenshot-at-hint    with --autoplay and --screenshot: save the frame just after the\n"
           "                          first level's tap hint appears instead\n"
           "  --screenshot-in-shop    with --autoplay and --screenshot: save the frame while the bot\n"
           "                          first looks at the shop's guns (on shown level 2) instead\n"
           "  --screenshot-at-gun-progress  with --autoplay and --screenshot: save the frame when the\n"
           "                          gun progress window first opens after a win instead\n"
           "  --inspector             open the window with the inspector shown (F1 toggles it)\n";
}

// `error` is written only when the result is empty; on success it keeps whatever the caller had in
// it. The arguments must not include the program's name, which would be refused as an unknown
// option.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments, std::string& error)
{
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // Bound to the option itself, so messages still name it after value() has moved `i` on.
        const std::string& option = arguments[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= arguments.size()) {
                error = option + " needs a value";
                return nullptr;
            }
            // Moving the shared index consumes the value, so the loop doesn't read it as an
            // option: in "--frames 10 --idle", `i` goes from 0 to 1 here and the loop's own step
            // brings it to 2.
            return &arguments[++i];
        };
        // `least` is the smallest value that means something for the option: a level time limit
        // of 0 s would count every level as hung, zero levels or frames run nothing.
        auto number = [&](auto& target, auto least) -> bool {
            const std::string* text = value();
            if (text == nullptr)
                return false;
            using Number = std::remove_reference_t<decltype(*target)>;
            // The type comes from the optional being filled, so the upper limit follows the field:
            // 2147483647 for the int options, 4294967295 for the seed.
            Number parsed{};
            // `least` arrives as an int literal; the cast makes both sides the same type, so the
            // unsigned seed isn't compared with a signed number. "--frames 0" parses but is below
            // 1, so it ends in the message that asks for 1 to 2147483647.
            if (!ParseNumber(*text, parsed) || parsed < static_cast<Number>(least)) {
                error = fmt::format("{} needs a whole number from {} to {}, not '{}'", option, least,
                                    std::numeric_limits<Number>::max(), *text);
                return false;
            }
            // Set only after both checks, so a refused number never reaches the field. An option
            // given twice keeps its last value.
            target = parsed;
            return true;
        };
        // An empty text is never what was meant: an empty data folder, for one, is the working
        // directory.
        auto text = [&](std::optional<std::string>& target) -> bool {
            const std::string* given = value();
            if (given == nullptr)
                return false;
            if (given->empty()) {
                error = option + " needs a value, not an empty text";
                return false;
            }
            // A copy, so the result doesn't depend on `arguments` staying alive.
            target = *given;
            return true;
        };

        // Plain switches can't fail and leave this true; only options that take a value, and
        // unknown ones, can clear it.
        bool ok = true;
        if (option == "--headless")
            line.headless = true;
        else if (option == "--idle")
            line.idle = true;
        else if (option == "--verbose")
            line.verbose = true;
        else if (option == "--fps")
            ok = number(line.fps, 0);
        else if (option == "--validate")
            line.validate = true;
        else if (option == "--help" || option == "-h")
            line.help = true;
        else if (option == "--scene")
            ok = text(line.scene);
        else if (option == "--frames")
            ok = number(line.frames, 1);
        else if (option == "--autoplay")
            ok = number(line.autoplayLevels, 1);
        else if (option == "--level-time-limit")
            ok = number(line.levelTimeLimit, 1);
        else if (option == "--data-dir")
            ok = text(line.dataDir);
        else if (option == "--content")
            ok = text(line.contentDir);
        else if (option == "--remote-config")
            ok = text(line.remoteConfig);
        else if (option == "--screenshot-after-win")
            line.screenshotAfterWin = true;
        else if (option == "--screenshot-at-hint")
            line.screenshotAtHint = true;
        else if (option == "--screenshot-in-shop")
            line.screenshotInShop = true;
        else if (option == "--screenshot-at-gun-progress")
            line.screenshotAtGunProgress = true;
        else if (option == "--screenshot")
            ok = text(line.screenshot);
        else if (option == "--inspector")
            line.inspector = true;
        else if (option == "--seed")
            ok = number(line.seed, 0);
        else {
            // A bare word ends here too, since the program takes no positional arguments.
            error = "unknown option '" + option + "'";
            ok = false;
        }
        // Whoever cleared `ok` has already filled `error`, so nothing is added here.
        if (!ok)
            return std::nullopt;
    }
    // The combination checks wait until the loop is done, so the order of the options doesn't
    // matter: "--headless --screenshot a.png" and the reverse get the same answer. With several
    // conflicts, only the first one in this sequence is reported.
    if (line.screenshot && line.headless) {
        error = "--screenshot draws in the window; it cannot be used with --headless";
        return std::nullopt;
    }
    // Tests whether the option was given, not its value: "--fps 0" is refused with --headless as
    // well.
    if (line.fps && line.headless) {
        error = "--fps paces the window; headless runs take frames of 1/60 s as fast as they can";
        return std::nullopt;
    }
    if (line.autoplayLevels && line.scene) {
        error = "--autoplay starts from the boot scene; it cannot be used with --scene";
        return std::nullopt;
    }
    if ((line.idle || line.levelTimeLimit) && !line.autoplayLevels) {
        error = "--idle and --level-time-limit tell the bot how to play; they need --autoplay N";
        return std::nullopt;
    }
    // This switch only picks the moment of the bot's picture, so it means nothing without both a
    // file to save to and a bot to play.
    if (line.screenshotAtHint && !(line.screenshot && line.autoplayLevels)) {
        error = "--screenshot-at-hint chooses the bot's picture; it needs --screenshot FILE and --autoplay N";
        return std::nullopt;
    }
    if (line.screenshotAfterWin && !(line.screenshot && line.autoplayLevels)) {
        error = "--screenshot-after-win chooses the bot's picture; it needs --screenshot FILE and --autoplay N";
        return std::nullopt;
    }
    // A run saves one picture, so this moment and the one after a win can't both be asked for; the
    // gun progress check below holds to the same rule.
    if (line.screenshotInShop && !(line.screenshot && line.autoplayLevels && !line.screenshotAfterWin)) {
        error = "--screenshot-in-shop chooses the bot's picture; it needs --screenshot FILE and --autoplay N, without --screenshot-after-win";
        return std::nullopt;
    }
    if (line.screenshotAtGunProgress && !(line.screenshot && line.autoplayLevels && !line.screenshotAfterWin)) {
        error = "--screenshot-at-gun-progress chooses the bot's picture; it needs --screenshot FILE and --autoplay N, without --screenshot-after-win";
        return std::nullopt;
    }
    // Without the bot, the frame count alone decides when the picture is taken. With --autoplay
    // the bot's play decides it, so --frames may be left out.
    if (line.screenshot && !line.frames && !line.autoplayLevels) {
        error = "--screenshot needs --frames N: the number of frames to render before the picture";
        return std::nullopt;
    }
    // Options that weren't given stay unset, which leaves the defaults to the code that reads
    // them; AutoplayOptionsFrom, for one, takes a seed of 0.
    return line;
}

} // namespace app
