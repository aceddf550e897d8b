/*
 * Trims, splits, parses and joins the short texts used in save keys. Trim and Split return views
 * into the caller's text, which must outlive them.
 */
#include "game/Common/VeskUtils.hpp"

#include <charconv>

namespace Vesk::Common {

std::string_view VeskUtils::Trim(std::string_view text)
{
    constexpr std::string_view BLANKS = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(BLANKS);
    // For " 12 " first is 1 and last is 2, so two characters are kept.
    return text.substr(first, last - first + 1);
}

std::optional<std::int32_t> VeskUtils::TryParseInt(std::string_view text)
{
    text = Trim(text);
    // std::from_chars takes a minus but no plus, so the plus is removed here. Without the second
    // test "+-5" would read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test rejects trailing characters as in "12a"; a value beyond 32 bits sets error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::string_view> VeskUtils::Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // "a,,b" gives "a", "" and "b"; an empty text gives one empty piece.
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string VeskUtils::JoinInts(const std::vector<std::int32_t>& ids, char separator)
{
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) {
            text.push_back(separator);
        }
        text += std::to_string(ids[i]);
    }
    return text;
}

} // namespace Vesk::Common
