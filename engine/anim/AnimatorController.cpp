#include "engine/anim/AnimatorController.hpp"

#include <algorithm>

namespace engine::anim {

const AnimatorStateInfo* AnimatorController::FindState(std::string_view name) const
{
    const auto found =
        std::find_if(States.begin(), States.end(), [&](const auto& s) { return s.Name == name; });
    return found == States.end() ? nullptr : &*found;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const
{
    const auto found =
        std::find_if(Parameters.begin(), Parameters.end(), [&](const auto& p) { return p.Name == name; });
    return found == Parameters.end() ? nullptr : &*found;
}

} // namespace engine::anim
