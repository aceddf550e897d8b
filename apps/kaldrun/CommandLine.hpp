#pragma once

// The game's command-line options.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Vesk {

struct CommandLine
{
    bool Help = false;
    bool Version = false;
    bool Headless = false;
    // Headless runs jump over frames in which only time passes.
    bool FastForward = false;
    bool CheckContent = false;
    // Prints the median and 95th percentile of each frame stage's CPU time at exit.
    bool FrameStats = false;
    std::int64_t Frames = 0;
    // Where to write the frame drawn after Frames frames; empty for none.
    std::string Screenshot;
    // Every screenshot also writes its frame's texts beside it (NAME.drawlist.json).
    bool DrawLists = false;
    // A scene to load by name once the start scene has run its first frame; empty for none.
    std::string Scene;
    // A file of scripted device input to play (see engine/input/InputScript.hpp); empty for none.
    std::string InputScript;
    // The save file and its passphrase; empty: the environment or the defaults.
    std::string SaveFile;
    std::string SavePassphrase;
    // Headless bot-against-bot battles to play per matchup, from seed BotSeed on; 0 for none.
    std::int64_t BotBattles = 0;
    std::uint32_t BotSeed = 1;
    // "A:B" of easy, medium, hard and random; empty plays hard:easy and hard:random.
    std::string Matchup;
    // Shows the first bot battle in the window.
    bool Watch = false;
    // A new story run of character NewRun (-1 for none), or the saved run, then the world map.
    int NewRun = -1;
    bool Continue = false;
    // The locale to select once the start scene has run ("th"); empty keeps the saved one.
    std::string Locale;
    // Set when the arguments could not be understood.
    std::optional<std::string> Error;

    static CommandLine Parse(const std::vector<std::string>& arguments);
    static std::string Usage();
};

} // namespace Vesk
