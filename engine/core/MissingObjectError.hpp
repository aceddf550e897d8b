#pragma once

// Thrown when code dereferences a reference whose target is gone (or was never set).

#include <stdexcept>
#include <string>

namespace engine {

class MissingObjectError : public std::runtime_error
{
public:
    explicit MissingObjectError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace engine
