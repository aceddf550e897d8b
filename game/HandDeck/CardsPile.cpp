/*
 * Keeps cards and holders in two parallel lists and turns changes to them into a fan layout.
 * Adding, removing and shuffling edit the lists and set a flag; LateUpdate sees the flag and runs
 * UpdatePositions, which repairs the lists, asks FanLayout for one slot per card, places the
 * holders and sends the cards into them. A card and its holder share an index, so an edit to one
 * list needs the matching edit to the other.
 */
#include "game/HandDeck/CardsPile.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/tween/TweenManager.hpp"

#include <algorithm>
#include <cmath>

namespace Vesk::Gameplay {

namespace {

// The fan widens with the pile: from a starting width of 1, two cards give 6.
constexpr float WIDTH_PER_CARD = 2.5f;
constexpr float RAD_TO_DEG = 57.29578f;
constexpr float DEG_TO_RAD = 0.017453292f;

} // namespace

// An entry can be null for a card destroyed since the last layout; Count includes it too until
// UpdatePositions drops it.
std::vector<engine::GameObject*> CardsPile::Cards() const
{
    std::vector<engine::GameObject*> result;
    result.reserve(_cards.size());
    for (const auto& card : _cards) {
        result.push_back(card.Get());
    }
    return result;
}

bool CardsPile::Contains(const engine::GameObject& card) const
{
    return std::any_of(_cards.begin(), _cards.end(), [&](const auto& c) { return c.Get() == &card; });
}

engine::GameObject* CardsPile::HolderAt(int index) const
{
    return index >= 0 && index < static_cast<int>(_cardsHolders.size()) ? _cardsHolders[index].Get()
                                                                        : nullptr;
}

// An index equal to the card count is valid and appends, as does one out of range. A null card or
// one already in the pile changes nothing and raises no event.
void CardsPile::Add(engine::GameObject* card, int index, bool moveAnimation)
{
    if (card == nullptr) {
        engine::Log::Error("Card is null, cannot add to pile");
        return;
    }
    if (Contains(*card)) {
        engine::Log::Warning("Card already exists in pile, skipping add");
        return;
    }
    engine::GameObject& holder = GetCardHolder();
    width += WIDTH_PER_CARD;
    if (index < 0 || index > static_cast<int>(_cards.size())) {
        _cards.emplace_back(card);
        _cardsHolders.emplace_back(holder);
    } else {
        _cards.insert(_cards.begin() + index, engine::Ref<engine::GameObject>(card));
        _cardsHolders.insert(_cardsHolders.begin() + index, engine::Ref<engine::GameObject>(holder));
    }
    _updatePositions = true;
    if (!moveAnimation) {
        // Remembered until the layout runs, which uses the entry up.
        _forceSetPosition.emplace_back(card);
    }
    OnCountChanged.Raise(Count());
}

void CardsPile::Remove(engine::GameObject* card)
{
    if (card == nullptr || !Contains(*card)) {
        return;
    }
    const auto it =
        std::find_if(_cards.begin(), _cards.end(), [&](const auto& c) { return c.Get() == card; });
    const auto i = static_cast<std::size_t>(it - _cards.begin());
    if (i < _cardsHolders.size()) {
        width -= WIDTH_PER_CARD;
        engine::GameObject* holder = _cardsHolders[i].Get();
        _cards.erase(_cards.begin() + static_cast<std::ptrdiff_t>(i));
        _cardsHolders.erase(_cardsHolders.begin() + static_cast<std::ptrdiff_t>(i));
        // A running tween would go on moving the card after it has left the pile.
        engine::Engine::Current().Tweens().Kill(*card);
        // Detached before its holder is destroyed, so the card does not go with it.
        card->SetParent(nullptr, true);
        DestroyHolder(holder);
    } else {
        engine::Log::Error("CardHolder index out of range: " + std::to_string(i) +
                           ", cardsHolders count: " + std::to_string(_cardsHolders.size()));
        _cards.erase(_cards.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // A leftover entry would make the card snap if it were added again with animation.
    std::erase_if(_forceSetPosition, [&](const auto& c) { return c.Get() == card; });
    _updatePositions = true;
    OnCountChanged.Raise(Count());
}

void CardsPile::RemoveAt(int index)
{
    if (index >= 0 && index < Count()) {
        Remove(_cards[static_cast<std::size_t>(index)].Get());
    }
}

void CardsPile::RemoveAll()
{
    while (!_cards.empty()) {
        engine::GameObject* first = _cards.front().Get();
        // Remove ignores null, so without this branch a destroyed card at the front would keep the
        // loop running forever.
        if (first == nullptr) {
            _cards.erase(_cards.begin());
            continue;
        }
        Remove(first);
    }
}

void CardsPile::ShuffleCards()
{
    // Holders stay where they are; the next layout puts each card into its new place.
    for (int i = Count(); i >= 2; --i) {
        const int k = engine::Random::Range(0, i);
        std::swap(_cards[static_cast<std::size_t>(k)], _cards[static_cast<std::size_t>(i - 1)]);
    }
    _updatePositions = true;
}

void CardsPile::LateUpdate()
{
    if (_updatePositions) {
        // Cleared before the layout, so a change made while it runs is kept for another one.
        _updatePositions = false;
        UpdatePositions();
    }
}

// Creates a new holder on each call; the caller has to put it into the list.
engine::GameObject& CardsPile::GetCardHolder()
{
    engine::GameObject& holder = engine::GameObject::Create("CardHolder", &GetGameObject());
    holder.SetLocalPosition({});
    return holder;
}

void CardsPile::DestroyHolder(engine::GameObject* holder)
{
    if (holder == nullptr) {
        return;
    }
    const auto children = holder->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        (*it)->SetParent(nullptr, true);
    }
    engine::Engine::Current().Destroy(*holder);
}

// Treats the fan as a circular arc of height h over a chord of width w. For two cards with h 0.5,
// w 6 and maxAngle 5, the radius is 0.25 + 36 / 4 = 9.25 and the full angle about 37.8 degrees,
// which the limit cuts to 5. The cards then tilt by 2.5 and -2.5 degrees at x of about -0.4 and
// 0.4.
std::vector<CardsPile::Slot> CardsPile::FanLayout(int count, float h, float w, float maxAngle, float yPer)
{
    std::vector<Slot> slots;
    if (count <= 0) {
        return slots;
    }
    // A nearly flat arc would divide by almost zero, so it gets a very large radius instead.
    float radius =
        std::abs(h) < 0.001f ? (w * w) / 0.001f * (h < 0.0f ? -1.0f : 1.0f) : h / 2.0f + (w * w) / (8.0f * h);
    const float ratio = std::clamp((w / 2.0f) / radius, -1.0f, 1.0f);
    float angle = 2.0f * std::asin(ratio) * RAD_TO_DEG;
    // A single card has a limit of 0, so it stands upright in the middle at height h.
    const float limit = maxAngle * static_cast<float>(count - 1);
    if (std::abs(angle) > std::abs(limit)) {
        angle = angle < 0.0f ? -std::abs(limit) : std::abs(limit);
    }
    const float step = count > 1 ? angle / static_cast<float>(count - 1) : 0.0f;
    for (int i = 0; i < count; ++i) {
        const float theta = angle / 2.0f - step * static_cast<float>(i);
        const float rad = theta * DEG_TO_RAD;
        // (0, r) turned about the depth axis by theta.
        const float x = -radius * std::sin(rad);
        const float y = radius * std::cos(rad);
        slots.push_back({x, y + h - radius + yPer * static_cast<float>(i), theta});
    }
    return slots;
}

void CardsPile::UpdatePositions()
{
    // Drop cards and holders that were destroyed elsewhere, then match holder count to cards.
    for (std::size_t i = _cards.size(); i-- > 0;) {
        if (!_cards[i]) {
            if (i < _cardsHolders.size()) {
                DestroyHolder(_cardsHolders[i].Get());
                _cardsHolders.erase(_cardsHolders.begin() + static_cast<std::ptrdiff_t>(i));
            }
            _cards.erase(_cards.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (std::size_t i = _cardsHolders.size(); i-- > 0;) {
        if (!_cardsHolders[i]) {
            _cardsHolders.erase(_cardsHolders.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < _cards.size()) {
                _cards.erase(_cards.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    while (_cardsHolders.size() > _cards.size()) {
        DestroyHolder(_cardsHolders.back().Get());
        _cardsHolders.pop_back();
    }
    while (_cardsHolders.size() < _cards.size()) {
        _cardsHolders.emplace_back(GetCardHolder());
    }

    const auto slots = FanLayout(Count(), height, width, maxCardAngle, yPerCard);
    auto& tweens = engine::Engine::Current().Tweens();
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        engine::GameObject* card = _cards[i].Get();
        engine::GameObject* holder = _cardsHolders[i].Get();
        if (card == nullptr || holder == nullptr) {
            continue;
        }
        // Taken out of the holder while that moves, so the card keeps its place on screen and
        // glides from there.
        card->SetParent(&GetGameObject(), true);
        holder->SetLocalPosition({slots[i].X, slots[i].Y});
        holder->SetLocalRotation(slots[i].Angle);
        card->SetParent(holder, true);
        const auto forced = std::find_if(_forceSetPosition.begin(), _forceSetPosition.end(),
                                         [&](const auto& c) { return c.Get() == card; });
        if (forced != _forceSetPosition.end()) {
            _forceSetPosition.erase(forced);
            card->SetLocalPosition({});
            card->SetLocalRotation(0.0f);
            card->SetLocalScale({1.0f, 1.0f});
        } else {
            // Ends tweens from an earlier layout, which would compete with the new ones.
            tweens.Kill(*card);
            tweens.LocalMove(*card, {}, moveDuration);
            tweens.LocalRotate(*card, 0.0f, moveDuration);
            tweens.Scale(*card, 1.0f, moveDuration);
        }
    }
}

} // namespace Vesk::Gameplay
