#pragma once

// Marks an object as one instruction page of the in-battle tutorial.

#include "engine/core/Component.hpp"

namespace Vesk {

class TutorialModule final : public engine::Component
{};

} // namespace Vesk
