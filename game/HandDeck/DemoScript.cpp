/*
 * Moves one side's cards between its deck, hand and discard piles and keeps the shared counters in
 * step with draws and reshuffles. Wire has to run before the first draw, because SpawnCard and
 * ReshuffleDiscardIntoDeck write to the counters it hands over. SetupDeck fills the deck pile but
 * leaves the counters alone.
 */
#include "game/HandDeck/DemoScript.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/RoomClient.hpp"
#include "game/Gameplay/TileUnit.hpp"

namespace Vesk::Gameplay {

namespace {

constexpr int RED_SPAWN_SPIN = 3;

} // namespace

bool DemoScript::InOnlineRoom()
{
    const auto* client = engine::net::RoomClient::Current();
    return client != nullptr && client->InRoom();
}

void DemoScript::Wire(std::shared_ptr<engine::ObservableInt> deckCount,
                      std::shared_ptr<engine::ObservableInt> discardCount)
{
    _deckCount = std::move(deckCount);
    _discardCount = std::move(discardCount);
}

void DemoScript::SetupDeck(std::vector<engine::GameObject*> pDeck, UnitType factionIn, bool doShuffle)
{
    faction = factionIn;
    if (doShuffle) {
        Shuffle(pDeck);
    }
    if (auto* pile = deck.Get()) {
        for (engine::GameObject* card : pDeck) {
            pile->Add(card, true);
        }
    }
}

void DemoScript::SpawnCard()
{
    CardsPile* deckPile = deck.Get();
    CardsPile* handPile = hand.Get();
    if (deckPile == nullptr || handPile == nullptr) {
        engine::Log::Error("Card manager has no deck or hand pile");
        return;
    }
    if (deckPile->Count() == 0) {
        ReshuffleDiscardIntoDeck();
    }
    // Tested again because the discard pile may have been empty as well.
    if (deckPile->Count() == 0) {
        engine::Log::Info("No more cards left to draw.");
        return;
    }
    // The end of the deck list is its top. The card enters the hand at index 0, the left end of
    // the fan.
    engine::GameObject* card = deckPile->Cards().back();
    deckPile->Remove(card);
    handPile->Add(card, 0, true);
    Add(*_deckCount, -1);
    TileUnit* unit = card == nullptr ? nullptr : card->GetComponent<TileUnit>();
    if (unit == nullptr) {
        return;
    }
    unit->ResetUnitStat();
    if (faction == UnitType::Red) {
        unit->PlaySpawnSpin(RED_SPAWN_SPIN);
    }
    OnDrawCard.Raise(*unit, faction);
}

bool DemoScript::CheckHaveCardCanDraw() const
{
    return (deck && deck->Count() > 0) || (discard && discard->Count() > 0);
}

void DemoScript::ReshuffleDiscardIntoDeck()
{
    CardsPile* discardPile = discard.Get();
    CardsPile* deckPile = deck.Get();
    if (discardPile == nullptr || deckPile == nullptr || discardPile->Count() == 0) {
        engine::Log::Info("No cards in the discard pile to reshuffle.");
        return;
    }
    // Cards returns a copy, so removing from the discard pile inside the loop is fine. Each card
    // moves one count from discard to deck, leaving their sum unchanged.
    for (engine::GameObject* card : discardPile->Cards()) {
        deckPile->Add(card, true);
        discardPile->Remove(card);
        Add(*_deckCount, 1);
        Add(*_discardCount, -1);
    }
    // In an online room the returned cards keep the order they had in the discard pile.
    if (!InOnlineRoom()) {
        deckPile->ShuffleCards();
    }
    engine::Log::Info("Reshuffled discard pile back into deck.");
}

void DemoScript::RemoveCard()
{
    if (hand && discard && hand->Count() > 0) {
        engine::GameObject* last = hand->Cards().back();
        hand->Remove(last);
        discard->Add(last, true);
    }
}

} // namespace Vesk::Gameplay
