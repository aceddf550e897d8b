#include "engine/sequence/SequenceRunner.hpp"

#include <sstream>

namespace engine::detail {

std::string SequenceRunner::Describe() const
{
    if (Finished || Stopped) {
        return "";
    }
    std::ostringstream text;
    switch (Wait) {
    case WaitKind::None:
        text << "running";
        break;
    case WaitKind::Seconds:
        text << "seconds on the " << (WaitClock == Clock::Scaled ? "scaled" : "unscaled") << " clock until "
             << WaitUntilTime;
        break;
    case WaitKind::NextFrame:
        text << "the next frame";
        break;
    case WaitKind::EndOfFrame:
        text << "the end of the frame";
        break;
    case WaitKind::Condition:
        text << "until " << ConditionDescription;
        break;
    }
    return text.str();
}

} // namespace engine::detail
