#pragma once

// The time-of-day dial with the day and the difficulty. It shows the run's time of day on start
// and turns clockwise to each new one, 60 degrees a step; the battle manager also sets it at once.
// The turn always ends on the new step's own angle, so a turn cut short by another never
// overshoots.

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/events/Subscription.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Gameplay/BattleEnums.hpp"
#include "game/Gameplay/GameDateTime.hpp"

#include <string>
#include <vector>

namespace Vesk::Gameplay {

class WorldMapTimeManager final : public engine::Component
{
public:
    static constexpr int TimeSlotCount = 6;
    static constexpr float RotationStepAngle = 60.0f;
    static constexpr float RotationStartOffset = -30.0f;
    static constexpr float TURN_SECONDS = 0.5f;

    // Scene values: one sprite per difficulty, the icon and texts, the dial, the day/night animator.
    std::vector<std::string> _difficultySprites;
    engine::Ref<engine::ui::Image> _difficultyIcon;
    engine::Ref<engine::ui::Text> _difficultyText;
    engine::Ref<engine::ui::Text> _dateTimeText;
    engine::Ref<engine::GameObject> _rectTransform;
    engine::Ref<engine::anim::Animator> _animator;

    // Sets the dial and the day/night state at once.
    void ForceSetTimeOfDay(GameTime time);
    // "9 JAN 100 AF"; a month outside 1 to 12 has no name.
    static std::string ShowCalendarDate(const GameDateTime& date);
    static int NormalizeTimeStep(int raw);
    static float GetRotationAngle(int step);
    static bool IsDaytime(GameTime time) { return time < GameTime::Night; }
    int DisplayedTimeStep() const { return _displayedTimeStep; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void OnTimeAdvanced();
    void ShowDay();
    void SetTimeShift(GameTime time);
    void StopTurn();

    engine::TweenHandle _timeRotationTween;
    int _displayedTimeStep = 0;
    bool _started = false;
    engine::Subscription _advanceSubscription;
};

} // namespace Vesk::Gameplay
