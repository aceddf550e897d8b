// The save snapshot the cloud-save choice reads before trusting a copy.

#include "tests/fuzz/FuzzSupport.hpp"

#include "game/Common/SaveFileSnapshot.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Vesk::Common::SaveFileSnapshot;
    SaveFileSnapshot::HasMeaningfulProgress(SaveFileSnapshot::Parse(fuzz::Text(data, size)));
    return 0;
}
