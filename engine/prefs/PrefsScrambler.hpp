#pragma once

// Obscures the preferences text: each UTF-16 code unit of the text at position i is
// combined by exclusive or with the passphrase's code unit at i modulo its length, and
// the result is written as UTF-8. The same call undoes it. It only hides the file from
// casual reading; it is no protection.

#include <string>
#include <string_view>

namespace engine::prefs {

class PrefsScrambler
{
public:
    // Scrambles or unscrambles UTF-8 text; an empty passphrase leaves the text as it is.
    static std::string Apply(std::string_view utf8, std::string_view passphrase);

    // UTF-8 to UTF-16 code units; a malformed byte becomes U+FFFD. Lone surrogates
    // written as three bytes come back as they were, so scrambled text round-trips.
    static std::u16string ToUtf16(std::string_view utf8);
    // UTF-16 code units to UTF-8; a lone surrogate is written as three bytes.
    static std::string ToUtf8(std::u16string_view utf16);
};

} // namespace engine::prefs
