#pragma once

// One side's card manager: its hand, deck and discard piles and the flow from deck
// to hand, with the discard pile shuffled back into the deck when the deck runs out.
// The deck is a stack whose top is its last card; a drawn card enters the hand first.
// Shuffles draw from the gameplay random stream and never happen in an online room.

#include "engine/core/Component.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Ref.hpp"
#include "engine/events/Event.hpp"
#include "engine/events/Observable.hpp"
#include "game/Gameplay/BattleEnums.hpp"
#include "game/HandDeck/CardsPile.hpp"

#include <memory>
#include <utility>
#include <vector>

namespace Vesk::Gameplay {

class TileUnit;

class DemoScript : public engine::Component
{
public:
    engine::Ref<CardsPile> hand;
    engine::Ref<CardsPile> deck;
    engine::Ref<CardsPile> discard;
    UnitType faction = UnitType::None;
    // Raised with the drawn unit and the side after each draw.
    engine::Event<TileUnit&, UnitType> OnDrawCard;

    // Shares the side's deck and discard counters with the battle manager.
    void Wire(std::shared_ptr<engine::ObservableInt> deckCount,
              std::shared_ptr<engine::ObservableInt> discardCount);
    // Puts the side's cards into the deck, shuffled first when asked.
    void SetupDeck(std::vector<engine::GameObject*> pDeck, UnitType factionIn, bool doShuffle);
    // Draws the deck's top card into the hand.
    void SpawnCard();
    bool CheckHaveCardCanDraw() const;
    void ReshuffleDiscardIntoDeck();
    // Moves the hand's last card to the discard pile.
    void RemoveCard();

    // Fisher-Yates on the gameplay stream; left alone inside an online room.
    template <class T>
    static void Shuffle(std::vector<T>& list)
    {
        if (InOnlineRoom()) {
            return;
        }
        for (int i = static_cast<int>(list.size()); i >= 2; --i) {
            const int k = engine::Random::Range(0, i);
            std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(i - 1)]);
        }
    }

    const std::shared_ptr<engine::ObservableInt>& DeckCount() const { return _deckCount; }
    const std::shared_ptr<engine::ObservableInt>& DiscardCount() const { return _discardCount; }

private:
    static bool InOnlineRoom();
    static void Add(engine::ObservableInt& counter, int delta) { counter.SetValue(counter.Value() + delta); }

    std::shared_ptr<engine::ObservableInt> _deckCount = std::make_shared<engine::ObservableInt>();
    std::shared_ptr<engine::ObservableInt> _discardCount = std::make_shared<engine::ObservableInt>();
};

} // namespace Vesk::Gameplay
