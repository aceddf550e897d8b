#pragma once

// A save text held by a cloud copy, with its size and when it was written (UTC).

#include <chrono>
#include <string>

namespace Vesk::Common {

struct CloudSaveSnapshot
{
    std::string SaveText;
    int ByteCount = 0;
    std::chrono::system_clock::time_point LastModifiedUtc = std::chrono::system_clock::time_point::min();
};

} // namespace Vesk::Common
