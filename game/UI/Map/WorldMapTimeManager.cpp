/*
 * Keeps the dial, the day text and the day/night animator in step with the run's time of day.
 * Start sets them at once and subscribes to the session's time progress; after that OnTimeAdvanced
 * turns the dial with a tween. The displayed step changes when a turn completes, not when it
 * begins. Both ways of moving the dial stop a running turn first, and disabling the component
 * drops the turn and the subscription.
 */
#include "game/UI/Map/WorldMapTimeManager.hpp"

#include "engine/anim/ParameterId.hpp"
#include "engine/core/Engine.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/Game/GameData.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

#include <array>
#include <cmath>

namespace Vesk::Gameplay {
namespace {

// Built on the first call and kept, so later calls reuse the same id.
const engine::anim::ParameterId& TimeShift()
{
    static const engine::anim::ParameterId id("TimeShift");
    return id;
}

// Below this the dial already stands on its target.
constexpr float ANGLE_EPSILON = 0.01f;

} // namespace

// The second modulo is needed because % keeps the sign of a negative value: -1 gives -1, then 5,
// and stays 5, while 6 wraps to 0.
int WorldMapTimeManager::NormalizeTimeStep(int raw)
{
    return ((raw % TimeSlotCount) + TimeSlotCount) % TimeSlotCount;
}

// Step 0 stands at -30, step 1 at -90 and step 5 at -330; the step is wrapped first, so step 6 is
// -30 again.
float WorldMapTimeManager::GetRotationAngle(int step)
{
    return static_cast<float>(NormalizeTimeStep(step)) * -RotationStepAngle + RotationStartOffset;
}

std::string WorldMapTimeManager::ShowCalendarDate(const GameDateTime& date)
{
    static constexpr std::array<const char*, 12> MONTHS = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                           "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const bool named = date.Month >= 1 && date.Month <= 12;
    std::string text = std::to_string(date.Day);
    text += ' ';
    text += named ? MONTHS[static_cast<std::size_t>(date.Month - 1)] : "";
    text += ' ';
    text += std::to_string(date.Year);
    text += " AF";
    return text;
}

void WorldMapTimeManager::Start()
{
    if (!_animator) {
        _animator.Reset(GetGameObject().GetComponent<engine::anim::Animator>());
    }
    const auto* data = Core::GameData::Instance();
    const int difficulty = data != nullptr ? data->CurrentDifficulty : 0;
    if (_difficultyIcon) {
        // The range is tested before the sprite is read, so a negative or too large difficulty
        // never indexes the list.
        const bool known = difficulty >= 0 && difficulty < static_cast<int>(_difficultySprites.size()) &&
                           !_difficultySprites[static_cast<std::size_t>(difficulty)].empty();
        // A difficulty without a sprite shows no icon.
        _difficultyIcon->GetGameObject().SetActive(known);
        if (known) {
            _difficultyIcon->Sprite = _difficultySprites[static_cast<std::size_t>(difficulty)];
        }
    }
    if (_difficultyText) {
        _difficultyText->SetText(UI::VeskLocalizeManager::Localize("Title_Difficulty") + " " +
                                 std::to_string(difficulty));
    }
    // From here on OnEnable subscribes by itself; before Start it leaves that to the call below.
    _started = true;
    Subscribe();
    const GameTime time = data != nullptr ? data->CurrentSession.CurrentGameTime : GameTime::Morning;
    ShowDay();
    ForceSetTimeOfDay(time);
}

void WorldMapTimeManager::OnEnable()
{
    // Start subscribes the first time; a later enable picks the run up again.
    if (_started) {
        Subscribe();
    }
}

// The tween's completion and the subscription both capture this, so neither is kept while the
// component is disabled.
void WorldMapTimeManager::OnDisable()
{
    StopTurn();
    _advanceSubscription.Reset();
}

void WorldMapTimeManager::Subscribe()
{
    if (auto* data = Core::GameData::Instance()) {
        _advanceSubscription =
            data->CurrentSession.ProgressGameTimeAction.Subscribe([this] { OnTimeAdvanced(); });
    }
}

void WorldMapTimeManager::ForceSetTimeOfDay(GameTime time)
{
    _displayedTimeStep = NormalizeTimeStep(static_cast<int>(time));
    // A turn still running would write its own angle over the one set below.
    StopTurn();
    if (_rectTransform) {
        _rectTransform->SetLocalRotation(GetRotationAngle(_displayedTimeStep));
    }
    SetTimeShift(time);
}

void WorldMapTimeManager::OnTimeAdvanced()
{
    const auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return;
    }
    const GameTime time = data->CurrentSession.CurrentGameTime;
    const int next = NormalizeTimeStep(static_cast<int>(time));
    // Compared with the last step that was reached, before anything is changed: a turn that was
    // cut short has not counted as displayed.
    const bool unchanged = next == _displayedTimeStep;
    StopTurn();
    ShowDay();
    SetTimeShift(time);
    // With no dial to turn there is no tween to complete, so the step is recorded here.
    if (!_rectTransform) {
        _displayedTimeStep = next;
        return;
    }
    // Clockwise from where the dial stands to the new step's angle; a full turn for the same step.
    const float current = _rectTransform->LocalRotation();
    // The clockwise distance, brought into 0 to 360. From -30 to step 1 at -90 it is 60. From -330
    // to step 0 at -30, fmod gives -300, and adding 360 gives 60 again.
    float turn = std::fmod(current - GetRotationAngle(next), 360.0f);
    if (turn < 0.0f) {
        turn += 360.0f;
    }
    // No distance and the same step means a whole day has passed, so the dial goes round once. If
    // the step differs but the dial already stands there, it stays still.
    if (turn < ANGLE_EPSILON && unchanged) {
        turn = 360.0f;
    }
    engine::GameObject& dial = *_rectTransform;
    _timeRotationTween = engine::Engine::Current()
                             .Tweens()
                             .LocalRotate(dial, current - turn, TURN_SECONDS)
                             .SetEase(engine::Ease::InOutQuad)
                             .SetClock(engine::Clock::Unscaled)
                             .OnComplete([this, next] {
                                 // The tween ends on current - turn, which can lie outside the
                                 // usual range: -330 less 60 is -390. Writing the step's own angle
                                 // puts it back to -30, so turns don't add up.
                                 _displayedTimeStep = next;
                                 if (_rectTransform) {
                                     _rectTransform->SetLocalRotation(GetRotationAngle(next));
                                 }
                             });
}

void WorldMapTimeManager::ShowDay()
{
    const auto* data = Core::GameData::Instance();
    if (_dateTimeText && data != nullptr) {
        _dateTimeText->SetText(std::to_string(data->CurrentSession.GameDateTime.Day));
    }
}

void WorldMapTimeManager::SetTimeShift(GameTime time)
{
    if (_animator) {
        // The animator's value is 0 for times before Night and 1 from Night on.
        _animator->SetFloat(TimeShift(), IsDaytime(time) ? 0.0f : 1.0f);
    }
}

void WorldMapTimeManager::StopTurn()
{
    if (_timeRotationTween.IsActive()) {
        _timeRotationTween.Kill();
    }
    // The handle is cleared even when the tween has already ended, so no stale one is kept.
    _timeRotationTween = {};
}

} // namespace Vesk::Gameplay
