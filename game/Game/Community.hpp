#pragma once

// The community button: opens the invite link, a setting, through the game data's URL opener.

#include "engine/core/Component.hpp"

#include <string>

namespace Vesk::Core {

class Community : public engine::Component
{
public:
    std::string InviteLink;

    // Opens the invite link.
    void ChatLink() const;
};

} // namespace Vesk::Core
