#include "engine/prefs/PrefsScrambler.hpp"

namespace engine::prefs {
namespace {

constexpr char16_t REPLACEMENT = u'\xFFFD';

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0U) == 0x80U;
}

} // namespace

std::u16string PrefsScrambler::ToUtf16(std::string_view utf8)
{
    std::u16string result;
    result.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int length = lead < 0x80U            ? 1
                     : (lead >> 5U) == 0x6U  ? 2
                     : (lead >> 4U) == 0xEU  ? 3
                     : (lead >> 3U) == 0x1EU ? 4
                                             : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
            result.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        char32_t code = length == 1   ? lead
                        : length == 2 ? (lead & 0x1FU)
                        : length == 3 ? (lead & 0x0FU)
                                      : (lead & 0x07U);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if (!IsContinuation(next)) {
                valid = false;
                break;
            }
            code = (code << 6U) | (next & 0x3FU);
        }
        if (!valid) {
            result.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        if (code >= 0x10000U && code <= 0x10FFFFU) {
            code -= 0x10000U;
            result.push_back(static_cast<char16_t>(0xD800U + (code >> 10U)));
            result.push_back(static_cast<char16_t>(0xDC00U + (code & 0x3FFU)));
        } else if (code < 0x10000U) {
            result.push_back(static_cast<char16_t>(code));
        } else {
            result.push_back(REPLACEMENT);
        }
        i += static_cast<std::size_t>(length);
    }
    return result;
}

std::string PrefsScrambler::ToUtf8(std::u16string_view utf16)
{
    std::string result;
    result.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t code = utf16[i];
        const bool high = code >= 0xD800U && code <= 0xDBFFU;
        if (high && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00U && utf16[i + 1] <= 0xDFFFU) {
            code = 0x10000U + ((code - 0xD800U) << 10U) + (utf16[i + 1] - 0xDC00U);
            ++i;
        }
        if (code < 0x80U) {
            result.push_back(static_cast<char>(code));
        } else if (code < 0x800U) {
            result.push_back(static_cast<char>(0xC0U | (code >> 6U)));
            result.push_back(static_cast<char>(0x80U | (code & 0x3FU)));
        } else if (code < 0x10000U) {
            result.push_back(static_cast<char>(0xE0U | (code >> 12U)));
            result.push_back(static_cast<char>(0x80U | ((code >> 6U) & 0x3FU)));
            result.push_back(static_cast<char>(0x80U | (code & 0x3FU)));
        } else {
            result.push_back(static_cast<char>(0xF0U | (code >> 18U)));
            result.push_back(static_cast<char>(0x80U | ((code >> 12U) & 0x3FU)));
            result.push_back(static_cast<char>(0x80U | ((code >> 6U) & 0x3FU)));
            result.push_back(static_cast<char>(0x80U | (code & 0x3FU)));
        }
    }
    return result;
}

std::string PrefsScrambler::Apply(std::string_view utf8, std::string_view passphrase)
{
    if (passphrase.empty()) {
        return std::string(utf8);
    }
    std::u16string text = ToUtf16(utf8);
    const std::u16string key = ToUtf16(passphrase);
    for (std::size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char16_t>(text[i] ^ key[i % key.size()]);
    }
    return ToUtf8(text);
}

} // namespace engine::prefs
