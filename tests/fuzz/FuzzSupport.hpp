#pragma once

// What the fuzz targets share: the input as text, split into one message per line,
// and an in-memory resource store around the input. Every target links this file,
// which also mutes the console log once: a target logs on nearly every input.

#include "engine/net/NetTypes.hpp"
#include "engine/resources/Resources.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fuzz {

std::string_view Text(const std::uint8_t* data, std::size_t size);

// One message of a line: an optional leading digit names the connection it comes from.
struct Message
{
    int Channel = 0;
    engine::net::NetValue Value;
};

// The messages of the input, one JSON text per line; a line that does not parse is
// dropped, as the wire would drop it.
std::vector<Message> Messages(std::string_view text);

// A resource store holding the input as the file at path, beside the given files.
engine::Resources StoreWith(std::string path, std::string_view text, engine::Resources::Files files = {});

} // namespace fuzz
