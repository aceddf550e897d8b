/*
 * Runs one reward pick from opening to the callback that lets the reward flow go on. The session
 * hook set in Awake leads to OpenForReward, which counts experience, rolls offers and fades the
 * panel in. A press on an offer or on the Sloth control ends in Take, which stores the sin, saves
 * and closes. Closing fades out first and only then calls the stored callback. _taken blocks a
 * second pick within one opening, and _opened keeps Start from hiding a panel that is already in
 * use.
 */
#include "game/UI/Run/Sins/SinPicker.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/Game/GameData.hpp"
#include "game/UI/PanelFade.hpp"
#include "game/UI/Run/Sins/SinDisplay.hpp"

#include <algorithm>
#include <string>

namespace Vesk::UI {

namespace {

// The pickable sins of a path in a random order.
std::vector<Gameplay::Sin> ShuffledPickable(const Core::GameData& data, Gameplay::SinPath path)
{
    std::vector<Gameplay::Sin> sins;
    std::copy_if(data.PickableSin.begin(), data.PickableSin.end(), std::back_inserter(sins),
                 [path](const Gameplay::Sin& sin) { return sin.SinPath == path; });
    // Fisher-Yates shuffle from the back. It relies on Range leaving out its upper bound: with
    // three sins the first pass must draw 0, 1 or 2.
    for (int index = static_cast<int>(sins.size()) - 1; index > 0; --index) {
        std::swap(sins[index], sins[engine::Random::Range(0, index + 1)]);
    }
    return sins;
}

bool HasPickable(const Core::GameData& data, Gameplay::SinPath path)
{
    return std::any_of(data.PickableSin.begin(), data.PickableSin.end(),
                       [path](const Gameplay::Sin& sin) { return sin.SinPath == path; });
}

} // namespace

void SinPicker::Awake()
{
    if (!_canvasGroup) {
        _canvasGroup.Reset(GetGameObject().GetComponent<engine::ui::CanvasGroup>());
    }
    if (auto* data = Core::GameData::Instance()) {
        const engine::Ref<SinPicker> self(this);
        data->CurrentSession.Screens.SinPicker = [self](int sinIndex,
                                                        const Gameplay::RunScreenHooks::Continue& onClosed) {
            if (self) {
                self->OpenForReward(sinIndex, onClosed);
            } else if (onClosed) {
                // With the picker gone, the caller's continuation runs at once, so the reward flow
                // does not wait for a panel that cannot open.
                onClosed();
            }
        };
    }
}

void SinPicker::Start()
{
    if (!_opened) {
        Hide(true, nullptr);
    }
}

void SinPicker::OnDestroy()
{
    if (auto* data = Core::GameData::Instance()) {
        data->CurrentSession.Screens.SinPicker = nullptr;
    }
    LocalizeUpdater::OnDestroy();
}

std::array<engine::Ref<engine::GameObject>*, 7> SinPicker::HeadersByPath()
{
    // The order is the numbering of the paths, not the order of the members: index 0 belongs to
    // path 1, index 6 to path 7. OpenSinPicker depends on it.
    return {&_headerWrath,    &_headerGreed, &_headerLust, &_headerEnvy,
            &_headerGluttony, &_headerPride, &_headerSloth};
}

void SinPicker::OpenForReward(int sinIndex, std::function<void()> onClosed)
{
    if (auto* data = Core::GameData::Instance()) {
        data->CurrentSession.AddSinXP(sinIndex, 1);
    }
    // Opening sets _opened before the object is activated, so a Start that runs afterwards leaves
    // the panel visible.
    OpenSinPicker(static_cast<Gameplay::SinPath>(sinIndex + 1), std::move(onClosed));
    GetGameObject().SetActive(true);
    Show(false);
}

void SinPicker::OpenSinPicker(Gameplay::SinPath sinPath, std::function<void()> onClosed)
{
    _opened = true;
    _onClosed = std::move(onClosed);
    engine::Log::Info(std::string("[SinPicker] Open path ") + std::string(Gameplay::SinPathName(sinPath)));
    CurrentSinParth = sinPath;
    const auto headers = HeadersByPath();
    for (std::size_t index = 0; index < headers.size(); ++index) {
        if (*headers[index]) {
            (*headers[index])->SetActive(static_cast<int>(index) + 1 == static_cast<int>(sinPath));
        }
    }
    _taken = false;
    ReRoll();
}

void SinPicker::ReRoll()
{
    const auto* data = Core::GameData::Instance();
    // Cleared before the data check, so without game data there are no offers and each button
    // below is switched off.
    _offers.clear();
    if (data != nullptr) {
        _offers = ShuffledPickable(*data, CurrentSinParth);
    }
    if (_offers.size() > CHOICE_COUNT) {
        _offers.resize(CHOICE_COUNT);
    }
    // Drops the subscriptions of the previous roll; otherwise they would pile up with every
    // reroll.
    _choiceClicks.clear();
    for (std::size_t index = 0; index < Buttons.size(); ++index) {
        if (!Buttons[index]) {
            continue;
        }
        engine::ui::Button& button = *Buttons[index];
        const bool offered = index < _offers.size();
        button.GetGameObject().SetActive(offered);
        if (!offered) {
            continue;
        }
        const Gameplay::Sin offer = _offers[index];
        // An offered index means _offers was filled, which needs game data, so the pointer is not
        // null here.
        const auto& owned = data->CurrentSession.CurrentSins;
        // The card shows what taking the sin gives: an owned sin comes back upgraded.
        Gameplay::Sin shown = offer;
        // Only the card's copy gets this level. The click handler passes the offer on to Take as
        // it was drawn.
        shown.Level = std::find(owned.begin(), owned.end(), offer) != owned.end() ? 2 : 1;
        if (auto* card = button.GetGameObject().GetComponentInParent<SinDisplay>()) {
            card->Setup(shown, true);
        }
        const engine::Ref<SinPicker> self(this);
        _choiceClicks.push_back(button.Clicked.Subscribe([self, offer] {
            if (self) {
                self->Take(offer);
            }
        }));
    }
    RefreshControls();
}

// With no offers but a Sloth sin left, only the Sloth control shows; with neither, only the close
// control does.
void SinPicker::RefreshControls()
{
    const auto* data = Core::GameData::Instance();
    const bool slothLeft = data != nullptr && HasPickable(*data, Gameplay::SinPath::Sloth);
    if (SlothButton) {
        SlothButton->GetGameObject().SetActive(slothLeft);
    }
    if (ReRollButton) {
        ReRollButton->GetGameObject().SetActive(!_offers.empty());
    }
    if (CloseButton) {
        CloseButton->GetGameObject().SetActive(_offers.empty() && !slothLeft);
    }
}

void SinPicker::Take(const Gameplay::Sin& sin)
{
    auto* data = Core::GameData::Instance();
    if (_taken || data == nullptr) {
        return;
    }
    // Set before closing, because the buttons can still be pressed while the panel fades out.
    _taken = true;
    // The opening already counted the path's experience; AddSin's own save would count it again.
    data->AddSin(sin, false);
    data->CurrentSession.Save("Add Sin");
    ClosePanel();
}

void SinPicker::SlothPick()
{
    const auto* data = Core::GameData::Instance();
    if (_taken || data == nullptr) {
        return;
    }
    const auto sloth = ShuffledPickable(*data, Gameplay::SinPath::Sloth);
    if (sloth.empty()) {
        engine::Log::Info("[SinPicker] No Sloth sin is left to take");
        _taken = true;
        ClosePanel();
        return;
    }
    // Take sets _taken itself; setting it here first would make Take return without adding the
    // sin.
    Take(sloth.front());
}

void SinPicker::ClosePanel()
{
    const engine::Ref<SinPicker> self(this);
    Hide(false, [self] {
        if (self) {
            self->InvokeClosedCallback();
        }
    });
}

void SinPicker::InvokeClosedCallback()
{
    // Moved out and reset before the call, so it runs once, and a callback that opens the picker
    // again can store a new one without losing it.
    auto callback = std::move(_onClosed);
    _onClosed = nullptr;
    if (callback) {
        callback();
    }
}

void SinPicker::Show(bool isInstant)
{
    if (_canvasGroup) {
        PanelFade::In(*_canvasGroup, isInstant, FADE_SECONDS);
    }
}

void SinPicker::Hide(bool isInstant, std::function<void()> onHidden)
{
    const engine::Ref<SinPicker> self(this);
    auto finish = [self, onHidden = std::move(onHidden)] {
        if (self) {
            // Deactivation comes before onHidden; the other way round, it would switch off a
            // picker that the callback had just reopened.
            self->GetGameObject().SetActive(false);
        }
        if (onHidden) {
            onHidden();
        }
    };
    if (!_canvasGroup) {
        finish();
        return;
    }
    PanelFade::Out(*_canvasGroup, isInstant, FADE_SECONDS, std::move(finish));
}

} // namespace Vesk::UI
