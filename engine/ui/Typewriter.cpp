/*
 * Drives the text's visible character count from a fractional counter, which Update moves up or
 * down until it reaches an end. The start methods set the counter and its direction; a direction
 * of 0 means idle.
 */
#include "engine/ui/Typewriter.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"

#include <algorithm>

namespace engine::ui {

void Typewriter::StartShowing()
{
    _shown = 0.0f;
    _direction = 1;
    if (Text* text = GetGameObject().GetComponent<Text>()) {
        text->SetVisibleCharacters(0);
    }
}

void Typewriter::StartDisappearing()
{
    Text* text = GetGameObject().GetComponent<Text>();
    if (text == nullptr) {
        return;
    }
    const int total = text->Layout().CharacterCount;
    const int visible = text->Block.Settings().VisibleCharacters;
    // A negative count means all are shown, so taking the text away after a finished reveal starts
    // from the total.
    _shown = static_cast<float>(visible < 0 ? total : std::min(visible, total));
    _direction = -1;
}

void Typewriter::Update()
{
    Text* text = GetGameObject().GetComponent<Text>();
    if (_direction == 0 || text == nullptr) {
        return;
    }
    const auto total = static_cast<float>(text->Layout().CharacterCount);
    // Fractions carry over between frames: 40 a second over 0.01-second frames adds 0.4 each,
    // showing 0, 0, then 1 character. A negative rate counts as zero.
    _shown += static_cast<float>(_direction) * std::max(CharactersPerSecond, 0.0f) * Time::Delta(TimeClock);
    _shown = std::clamp(_shown, 0.0f, total);
    const bool done = _direction > 0 ? _shown >= total : _shown <= 0.0f;
    // A finished reveal shows everything, so text set later shows whole too.
    text->SetVisibleCharacters(done && _direction > 0 ? -1 : static_cast<int>(_shown));
    if (done) {
        _direction = 0;
    }
}

} // namespace engine::ui
