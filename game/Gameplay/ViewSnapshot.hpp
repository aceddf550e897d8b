#pragma once

// What a view last drew, as the values it read from what it shows, beside a scratch
// that the next frame is read into. The view redraws only when the two differ, so it
// can never miss a change; reading into the reused scratch allocates nothing once its
// strings have grown.

#include <utility>

namespace Vesk::Gameplay {

template <class Shown>
class ViewSnapshot
{
public:
    // The scratch to read this frame's values into.
    Shown& Next() { return _next; }
    // What the view shows now.
    const Shown& Current() const { return _shown; }
    // True when the view must redraw: asked to, never drawn yet, or the values read
    // differ; then the values read become the current ones.
    bool Take(bool always)
    {
        if (!always && _drawn && _next == _shown) {
            return false;
        }
        std::swap(_shown, _next);
        _drawn = true;
        return true;
    }

private:
    Shown _shown;
    Shown _next;
    bool _drawn = false;
};

} // namespace Vesk::Gameplay
