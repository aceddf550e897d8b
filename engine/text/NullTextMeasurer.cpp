/*
 * Measures text by counting its code points that are not combining, with no font involved.
 */
#include "engine/text/NullTextMeasurer.hpp"

#include "engine/text/Utf8.hpp"

namespace engine::text {

float NullTextMeasurer::Width(std::string_view utf8, const TextStyle& style)
{
    float letters = 0.0f;
    for (std::size_t i = 0; i < utf8.size();) {
        if (!Utf8::IsCombining(Utf8::Next(utf8, i))) {
            letters += 1.0f;
        }
    }
    // Three letters at size 20 come to 30, or 33 in bold.
    return letters * style.FontSize * (style.Bold ? 0.55f : 0.5f);
}

} // namespace engine::text
