#pragma once

// One ordered pile of card objects (a hand, a deck or a death pile), laid out as a
// fan: every card sits in a holder object placed on an arc, and glides into its
// holder when the pile changes. Changes in one frame cost one layout, run in the
// late update. The pile never owns its cards; it creates and destroys only holders.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/events/Event.hpp"

#include <vector>

namespace engine {
class GameObject;
}

namespace Vesk::Gameplay {

class CardsPile : public engine::Component
{
public:
    float height = 0.5f;
    float width = 1.0f;
    float maxCardAngle = 5.0f;
    float yPerCard = -0.005f;
    float zDistance = 0.0f;
    float moveDuration = 0.5f;

    // Raised with the new card count after every add and remove.
    engine::Event<int> OnCountChanged;

    // A copy of the pile's cards in order; changing it leaves the pile alone.
    std::vector<engine::GameObject*> Cards() const;
    int Count() const { return static_cast<int>(_cards.size()); }
    // True when the card is in this pile.
    bool Contains(const engine::GameObject& card) const;

    // Adds a card at the end.
    void Add(engine::GameObject* card, bool moveAnimation) { Add(card, -1, moveAnimation); }
    // Adds a card at an index (-1: at the end); without animation it snaps at the next layout.
    void Add(engine::GameObject* card, int index, bool moveAnimation);
    // Takes a card out and detaches it; a card not in the pile is ignored.
    void Remove(engine::GameObject* card);
    // Removes the card at an index; an index out of range is ignored.
    void RemoveAt(int index);
    // Removes every card, first to last.
    void RemoveAll();
    // Reorders the pile with the gameplay random stream (Fisher-Yates).
    void ShuffleCards();

    // Lays the cards out on the fan now.
    void UpdatePositions();
    // The holder's place and tilt of card index of a pile of count cards, for the current tuning.
    struct Slot
    {
        float X = 0.0f;
        float Y = 0.0f;
        float Angle = 0.0f;
    };
    static std::vector<Slot> FanLayout(int count, float height, float width, float maxCardAngle,
                                       float yPerCard);

    // The holder of the card at an index, or null.
    engine::GameObject* HolderAt(int index) const;

protected:
    void LateUpdate() override;

private:
    engine::GameObject& GetCardHolder();
    void DestroyHolder(engine::GameObject* holder);

    std::vector<engine::Ref<engine::GameObject>> _cards;
    std::vector<engine::Ref<engine::GameObject>> _cardsHolders;
    std::vector<engine::Ref<engine::GameObject>> _forceSetPosition;
    bool _updatePositions = false;
};

} // namespace Vesk::Gameplay
