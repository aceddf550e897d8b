// Base64 both ways: the input as text to decode, and as bytes to encode and decode back.

#include "tests/fuzz/FuzzSupport.hpp"

#include "engine/serial/Base64.hpp"

#include <cstdio>
#include <cstdlib>

namespace {

void Expect(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "Base64: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using engine::serial::Base64;
    if (const auto decoded = Base64::Decode(fuzz::Text(data, size))) {
        Expect(Base64::Decode(Base64::Encode(*decoded)) == decoded,
               "decoded bytes do not survive a round trip");
    }
    const std::vector<std::uint8_t> bytes(data, data + size);
    Expect(Base64::Decode(Base64::Encode(bytes)) == bytes, "encoded bytes do not decode back");
    return 0;
}
