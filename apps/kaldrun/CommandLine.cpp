/*
 * Turns the argument list into options in one pass from left to right, then checks which options
 * may go together. The pass stops at the first argument it can't use, and the combination checks
 * run only if it got through them all. Either way the problem ends up in Error while the fields
 * read so far stay set, so Error has to be looked at before the rest is relied on. Usage is
 * written by hand, so a new option needs both a branch in Parse and an entry there.
 */
#include "CommandLine.hpp"

#include "BotBattleRunner.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace Vesk {
namespace {

// Accepts a non-negative decimal number that fills the whole text. "12x" fails because parsing
// stops before the x, "-5" fails the sign test, and an empty text, a leading plus or a number
// beyond 64 bits is refused as well.
std::optional<std::int64_t> ParseCount(const std::string& text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

} // namespace

// An option given twice keeps its last value, since each branch simply overwrites the field.
CommandLine CommandLine::Parse(const std::vector<std::string>& arguments)
{
    CommandLine result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            result.Help = true;
        } else if (argument == "--version") {
            result.Version = true;
        } else if (argument == "--headless") {
            result.Headless = true;
        } else if (argument == "--fast-forward") {
            result.FastForward = true;
        } else if (argument == "--check-content") {
            result.CheckContent = true;
        } else if (argument == "--frame-stats") {
            result.FrameStats = true;
        } else if (argument == "--watch") {
            result.Watch = true;
        } else if (argument == "--draw-lists") {
            result.DrawLists = true;
        } else if (argument == "--continue") {
            result.Continue = true;
        } else if (argument == "--save-file" || argument == "--save-passphrase" || argument == "--scene" ||
                   argument == "--input-script" || argument == "--locale") {
            // The next argument is taken as the value whatever it looks like, so in "--scene
            // --headless" the scene is named "--headless". Only a missing or empty value is an
            // error.
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                result.Error = argument + " needs a value";
                return result;
            }
            // The last choice is the passphrase and has no test of its own. An option added to the
            // condition above but not here would be stored as the passphrase.
            std::string& value = argument == "--scene"          ? result.Scene
                                 : argument == "--save-file"    ? result.SaveFile
                                 : argument == "--input-script" ? result.InputScript
                                 : argument == "--locale"       ? result.Locale
                                                                : result.SavePassphrase;
            // Moving the index on keeps the loop from reading the value as an option in the next
            // pass.
            value = arguments[++i];
        } else if (argument == "--frames" || argument == "--bot-battles" || argument == "--seed" ||
                   argument == "--new-run") {
            // A missing argument and an unreadable number both give an empty count, so they share
            // the error below.
            const auto count = i + 1 < arguments.size() ? ParseCount(arguments[i + 1]) : std::nullopt;
            // The seed is stored in 32 bits, so 4294967295 is accepted and 4294967296 is refused
            // instead of being cut down to 0.
            if (!count || (argument == "--seed" && *count > UINT32_MAX)) {
                result.Error = argument + (argument == "--frames"    ? " needs a whole number of frames"
                                           : argument == "--new-run" ? " needs a character index"
                                                                     : " needs a whole number");
                return result;
            }
            if (argument == "--frames") {
                result.Frames = *count;
            } else if (argument == "--bot-battles") {
                result.BotBattles = *count;
            } else if (argument == "--new-run") {
                // Clamps instead of truncating. 3000000000 becomes 2147483647, which still counts
                // as a given character, while a plain cast to int would turn negative and read as
                // no new run.
                result.NewRun = static_cast<int>(std::min<std::int64_t>(*count, INT32_MAX));
            } else {
                result.BotSeed = static_cast<std::uint32_t>(*count);
            }
            // Skips the number for all four options of this branch, and only after it was
            // accepted.
            ++i;
        } else if (argument == "--matchup") {
            // The parsed matchup is only a check. The text itself is kept and has to be parsed
            // again where it is used, but a matchup that got this far is known to parse.
            if (i + 1 >= arguments.size() || !BotBattleRunner::ParseMatchup(arguments[i + 1])) {
                result.Error = "--matchup needs A:B, each easy, medium, hard or random";
                return result;
            }
            result.Matchup = arguments[++i];
        } else if (argument == "--screenshot") {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                result.Error = "--screenshot needs a file name";
                return result;
            }
            result.Screenshot = arguments[++i];
        } else {
            result.Error = "unknown option: " + argument;
            return result;
        }
    }
    // Only the first broken rule is reported. "--frames 0" equals the default and so doesn't
    // satisfy --screenshot.
    if (!result.Screenshot.empty() && result.Frames <= 0) {
        result.Error = "--screenshot needs --frames N";
    } else if (result.FastForward && !result.Headless) {
        result.Error = "--fast-forward needs --headless";
    } else if (result.FastForward && !result.InputScript.empty()) {
        // Jumped-over frames would lose their scripted input.
        result.Error = "--input-script cannot be used with --fast-forward";
    } else if (result.BotBattles == 0 && (result.Watch || !result.Matchup.empty())) {
        result.Error = "--watch and --matchup need --bot-battles N";
    } else if ((result.NewRun >= 0 || result.Continue) && (!result.Scene.empty() || result.BotBattles > 0)) {
        result.Error = "--new-run and --continue start the world map; they cannot go with --scene or --bot-battles";
    } else if (result.NewRun >= 0 && result.Continue) {
        result.Error = "--new-run and --continue cannot go together";
    } else if (result.Watch && result.Headless) {
        result.Error = "--watch needs the window, not --headless";
    }
    return result;
}

// Neighbouring literals join into one string that already ends in a line break, so it can be
// printed as it is. Columns are lined up by hand with spaces.
std::string CommandLine::Usage()
{
    return "Usage: kaldrun [options]\n"
           "  --headless     run without a window, sound or devices\n"
           "  --fast-forward jump over frames in which only time passes (with --headless)\n"
           "  --frames N     stop after N frames\n"
           "  --screenshot FILE  write the last frame as a PNG (with --frames)\n"
           "  --draw-lists   with every screenshot, write its frame's texts (box, font px, string) as JSON\n"
           "                 beside it: NAME.png gives NAME.drawlist.json\n"
           "  --scene NAME   load the named scene after the start scene's first frame\n"
           "  --new-run N    start a new story run of character N (a Data/Characters index), save it\n"
           "                 and open the world map\n"
           "  --continue     continue the saved story run on the world map\n"
           "  --locale CODE  select the locale (en, th) once the start scene has run, and keep it\n"
           "  --input-script FILE    play device input from FILE, one line per input:\n"
           "                          \"<frame> key|keyup <name>\", \"<frame> mouse <x> <y>\",\n"
           "                          \"<frame> click left|right|middle [<x> <y>]\",\n"
           "                          \"<frame> pad|padup <index> <button>\" (south, east, west, north,\n"
           "                          leftShoulder, rightShoulder, leftStickPress, rightStickPress,\n"
           "                          select, start, dpadUp, dpadDown, dpadLeft, dpadRight),\n"
           "                          \"<frame> padaxis <index> <axis> <value>\" (leftX, leftY, rightX,\n"
           "                          rightY: -1..1, y up; leftTrigger, rightTrigger: 0..1),\n"
           "                          \"<frame> text <utf8>\", \"<frame> touch <x> <y>\",\n"
           "                          \"<frame> wheel <notches>\" (up positive); frames from 1,\n"
           "                          positions in pixels from the bottom-left; '#' starts a comment\n"
           "  --save-file PATH        keep the save file at PATH (default: $KALDRUN_SAVE_FILE,\n"
           "                          else $XDG_DATA_HOME/kaldrun/kd_save.txt)\n"
           "  --save-passphrase TEXT  the passphrase that obscures the save file\n"
           "  --check-content         check the shipped content tables and exit\n"
           "  --bot-battles N         play N headless bot-against-bot local versus battles per\n"
           "                          matchup (no save is written) and print each matchup's wins,\n"
           "                          draws, unfinished battles and battles per second\n"
           "  --seed S                the first battle's seed (default 1); battle i has seed S + i\n"
           "  --matchup A:B           the players, each easy, medium, hard or random (default:\n"
           "                          hard:easy, then hard:random); sides swap from seed to seed\n"
           "  --watch                 show the first bot battle in the window first\n"
           "  --frame-stats  at exit, print the game thread's CPU time per frame (median / 95th\n"
           "                 percentile, in ms) of update (all but the UI walk and the draw), ui\n"
           "                 (building the draw list from the canvases and renderers) and draw\n"
           "                 (drawing and presenting)\n"
           "  --version      print the version and exit\n"
           "  --help         print this help and exit\n";
}

} // namespace Vesk
