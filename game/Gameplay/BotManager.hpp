#pragma once

// The bot lives in game/Gameplay/Bot/; this path stays for the code that includes it here.

#include "game/Gameplay/Bot/BotManager.hpp"
