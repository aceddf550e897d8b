#pragma once

// One binding of an action: a single control path, or a 2D composite of four
// button paths (up, down, left, right) that reads as a direction vector.

#include "engine/input/BindingPath.hpp"

#include <array>

namespace engine::input {

struct InputBinding
{
    // A single binding uses Parts[0]; a composite uses all four, in the order up, down, left, right.
    std::array<BindingPath, 4> Parts;
    bool IsComposite = false;

    static InputBinding Single(BindingPath path)
    {
        InputBinding binding;
        binding.Parts[0] = std::move(path);
        return binding;
    }
    static InputBinding Composite(std::array<BindingPath, 4> parts)
    {
        InputBinding binding;
        binding.Parts = std::move(parts);
        binding.IsComposite = true;
        return binding;
    }
};

} // namespace engine::input
