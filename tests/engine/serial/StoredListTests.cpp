/*
 * Checks that Base64 text and stored lists survive a round trip and that bad input is turned away.
 * The refusals differ by kind: Base64 gives an empty optional for malformed text, DecodeList gives
 * an empty optional for a sound list of another element type, and it throws SerialError for
 * damaged bytes. Several of the damaged cases start from a freshly encoded list and spoil one
 * place in it.
 */
#include "engine/serial/Base64.hpp"
#include "engine/serial/ListCodec.hpp"

#include <gtest/gtest.h>

namespace test {
namespace {

using engine::serial::Base64;
using engine::serial::DecodeList;
using engine::serial::EncodeList;
using engine::serial::SerialError;

TEST(Base64Test, EncodesAndDecodesTheStandardVectors)
{
    // The lengths cover each remainder by three: "f" leaves one byte and needs two padding signs,
    // "fo" needs one and "foo" none.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : cases) {
        const std::vector<std::uint8_t> bytes(plain.begin(), plain.end());
        EXPECT_EQ(Base64::Encode(bytes), encoded);
        EXPECT_EQ(Base64::Decode(encoded), bytes);
    }
}

TEST(Base64Test, RefusesMalformedText)
{
    for (const char* text : {"Zg=", "Z===", "Zm9v!A==", "=Zm9", "Zg==Zg==", "not base64"}) {
        EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
    }
}

TEST(StoredListTest, ListsReadBackEqualWithoutPadding)
{
    const std::vector<std::int32_t> ints = {3, -1, 0, 2147483647};
    const auto bytes = EncodeList(ints);
    // The last value is 7F FF FF FF in hex, so a zero byte at the end could not come from the
    // value itself.
    EXPECT_NE(bytes.back(), 0) << "no trailing padding is written";
    EXPECT_EQ(DecodeList<std::int32_t>(bytes), ints);

    const std::vector<std::string> texts = {"", "ไทย", "a,b"};
    EXPECT_EQ(DecodeList<std::string>(EncodeList(texts)), texts);
    EXPECT_EQ(DecodeList<std::int32_t>(EncodeList(std::vector<std::int32_t>{})), std::vector<std::int32_t>{});
}

TEST(StoredListTest, TrailingZeroBytesAreIgnored)
{
    auto bytes = EncodeList(std::vector<std::int32_t>{7});
    bytes.resize(bytes.size() + 64, 0);
    EXPECT_EQ(DecodeList<std::int32_t>(bytes), std::vector<std::int32_t>{7});
}

TEST(StoredListTest, AListOfAnotherElementTypeReadsAsNothing)
{
    EXPECT_FALSE(DecodeList<std::int32_t>(EncodeList(std::vector<std::string>{"x"})).has_value());
}

TEST(StoredListTest, MalformedBytesAreRefused)
{
    const auto good = EncodeList(std::vector<std::int32_t>{1, 2});
    // The edits below write at index 17 and at size minus 5, so a shorter encoding has to stop the
    // test here.
    ASSERT_GT(good.size(), 20U);
    const std::vector<std::uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() - 1));
    auto wrongTag = good;
    wrongTag[wrongTag.size() - 5] = 4;
    auto hugeCount = good;
    hugeCount[4 + 4 + 5 + 4] = 0xFF;
    auto trailingGarbage = good;
    trailingGarbage.push_back(9);
    auto newerLayout = good;
    newerLayout[4 + 4 + 5] = 2;
    const std::vector<std::vector<std::uint8_t>> cases = {
        {},       {'X', 'D', 'L', 1}, {'K', 'D', 'L', 9}, truncated,
        wrongTag, hugeCount,          trailingGarbage,    newerLayout};
    for (const auto& bytes : cases) {
        EXPECT_THROW(DecodeList<std::int32_t>(bytes), SerialError);
    }
}

} // namespace
} // namespace test
