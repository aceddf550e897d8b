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
    // A scene to load by name once the start scene has run its first frame; empty for none.
    std::string Scene;
    // A file of scripted device input to play (see engine/input/InputScript.hpp); empty for none.
    std::string InputScript;
    // The save file and its passphrase; empty: the environment or the defaults.
    std::string SaveFile;
    std::string SavePassphrase;
    // Set when the arguments could not be understood.
    std::optional<std::string> Error;

    static CommandLine Parse(const std::vector<std::string>& arguments);
    static std::string Usage();
};

} // namespace Vesk
