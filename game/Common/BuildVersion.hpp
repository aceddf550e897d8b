#pragma once

// The build's version text: the text resource "KaldrBuildVersion" when it holds
// one, the application's own version otherwise. Read once per process.

#include <string>

namespace Vesk::Common {

class BuildVersion
{
public:
    static constexpr const char* VersionResourcePath = "KaldrBuildVersion";

    static const std::string& Current();
    // Forgets the cached text, so that a test can read it again.
    static void Reset();

private:
    static std::string _cached;
};

} // namespace Vesk::Common
