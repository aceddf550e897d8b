#pragma once

// Raised when stored list bytes are malformed, truncated or of a type the reader does
// not accept.

#include <stdexcept>

namespace engine::serial {

class SerialError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine::serial
