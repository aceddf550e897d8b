// The stored-list reader, for each element type: a list that decodes encodes back to the
// same bytes (the reader allows zero bytes after the list).

#include "tests/fuzz/FuzzSupport.hpp"

#include "engine/serial/ListCodec.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

template <class T>
void Decode(std::span<const std::uint8_t> bytes)
{
    std::optional<std::vector<T>> list;
    try {
        list = engine::serial::DecodeList<T>(bytes);
    } catch (const engine::serial::SerialError&) {
        return;
    }
    if (!list) {
        return;
    }
    const auto encoded = engine::serial::EncodeList(*list);
    if (encoded.size() > bytes.size() || !std::equal(encoded.begin(), encoded.end(), bytes.begin()) ||
        std::any_of(bytes.begin() + static_cast<std::ptrdiff_t>(encoded.size()), bytes.end(),
                    [](std::uint8_t b) { return b != 0; })) {
        std::fprintf(stderr, "a decoded %s does not encode back to its bytes\n",
                     engine::serial::ListTypeName<T>().c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    Decode<std::int32_t>(bytes);
    Decode<float>(bytes);
    Decode<std::string>(bytes);
    return 0;
}
