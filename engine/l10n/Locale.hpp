#pragma once

// One language the game offers: its code ("en", "th") and the name the language
// picker shows ("English", "ไทย").

#include <string>

namespace engine::l10n {

struct Locale
{
    std::string Code;
    std::string Name;

    bool operator==(const Locale&) const = default;
};

} // namespace engine::l10n
