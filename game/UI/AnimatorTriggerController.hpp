#pragma once

// Fires an animator trigger by name, with the name's id looked up once.

#include "engine/anim/Animator.hpp"
#include "engine/anim/ParameterId.hpp"

#include <string>
#include <string_view>
#include <unordered_map>

namespace Vesk::UI {

class AnimatorTriggerController
{
public:
    static void TriggerAnimation(engine::anim::Animator* animator, std::string_view name);
    static engine::anim::ParameterId StringToHash(std::string_view name);

private:
    static inline std::unordered_map<std::string, engine::anim::ParameterId> hashCache;
};

} // namespace Vesk::UI
