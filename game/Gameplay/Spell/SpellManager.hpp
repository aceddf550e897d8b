#pragma once

// Blue's songs. Blue units earn a note when their war cry (Blue), blood bath (Red) or
// death wish (Green) shows; up to three notes are held, oldest first. Every song whose
// notes are all among the held notes may be cast during Blue's own turn: casting spends
// those notes and applies the song. Only story battles of the spell faction have songs;
// casting has no remote call, so online and local versus never gain a note.
// The effects live in SpellManagerEffects.cpp.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/events/Subscription.hpp"
#include "game/Gameplay/BattleEnums.hpp"
#include "game/Gameplay/EffectEnums.hpp"
#include "game/Gameplay/Spell/SpellData.hpp"

#include <array>
#include <string>
#include <vector>

namespace Vesk::UI {
class MagicNote;
class SpellButton;
} // namespace Vesk::UI

namespace Vesk::Gameplay {

class TerrainManager;
class TileUnit;
class ViraDuravoGameManager;

class SpellManager : public engine::Component
{
public:
    // The run faction whose main character casts songs.
    static constexpr int SPELL_FACTION = 2;
    // The casting actions "SpellCasting1" to "SpellCasting7" cast castable songs 0 to 6.
    static constexpr std::array<const char*, 7> CastingActionNames = {
        "SpellCasting1", "SpellCasting2", "SpellCasting3", "SpellCasting4",
        "SpellCasting5", "SpellCasting6", "SpellCasting7"};

    SpellManager();

    int maxNotes = 3;
    // The note sprites the note markers and spell cards show.
    std::string redNoteSprite = "Gameplay/Icons/Notes/Note_Red";
    std::string blueNoteSprite = "Gameplay/Icons/Notes/Note_Blue";
    std::string greenNoteSprite = "Gameplay/Icons/Notes/Note_Green";
    // Songs may be cast now: Blue's own turn, after its start-of-turn work, end-turn button on.
    bool canCastSpell = false;

    // Links the battle manager and the board (the scene builder's wiring).
    void Wire(ViraDuravoGameManager& manager, TerrainManager& board);

    // The spell bar: one marker per held note, one card per castable song in order; each is
    // pushed only what changed since it was last set.
    void WireWidgets(std::vector<engine::Ref<UI::MagicNote>> magicNotes,
                     std::vector<engine::Ref<UI::SpellButton>> spellButtons);
    // The run's main character casts songs (the widgets' test; versus and debug battles aside).
    static bool IsSpellRun();
    // The scene's spell manager, inactive ones included.
    static SpellManager* FindInScene();
    // A note's sprite; none for None or without a spell manager.
    static std::string NoteSprite(const SpellManager* manager, NoteType noteType);

    // The 19 songs in id order.
    static const std::vector<SpellData>& SongTable();
    // True in a story battle whose main character is of the spell faction (debug: the
    // manager's TestMainCharacterFaction); never in versus.
    bool IsSpellBattle() const;

    // Holds a note; a fourth drops the oldest. Ignored outside a spell battle.
    void AddSpellNote(NoteType noteType);
    void CheckAvailableSong();
    // Casts castable song number index (0-based); nothing without it or while casting is off.
    void UseAvailableSpell(int index);
    // Applies a song's effect by id; other ids do nothing.
    void UseOrchestratingSpell(int songId);

    void HandleEndStartOfTurn();
    void HandleEndOfTurn();
    // Follows the end-turn button on Blue's turn only.
    void ForceUpdateSpellButtonInteract(bool interactable);
    void UpdateSpellButtonInteract();

    void ResetResonanceLevel();

    // --- targets
    UnitType GetSpellCasterFaction() const;
    UnitType GetSpellEnemyFaction() const;
    std::vector<TileUnit*> GetEnemySpellTargets() const;
    static std::vector<TileUnit*> GetRandomUniqueTargets(const std::vector<TileUnit*>& candidates,
                                                         int amount);
    static int GetRandIndex(int count);

    // --- what the note and spell widgets show
    const std::vector<NoteType>& CurrentNotes() const { return currentNotes; }
    const std::vector<SpellData>& AvailableSong() const { return availableSong; }
    bool SpellButtonsInteractable() const { return _spellButtonsInteractable; }
    int ResonanceLevel() const { return _resonanceLevel; }
    const std::string& ResonanceLevelText() const { return _resonanceLevelDisplay; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void HandleAbilityTriggerShown(TileUnit& unit, EffectType trigger);
    void RefreshWidgets();
    // The casting keys are held off while a unit waits on its tile to be deployed.
    bool IsCommandInputBlocked() const;

    // --- effects (SpellManagerEffects.cpp)
    void HealHeadquarters(int amount);
    void SummonRocks(int amount);
    void RemoveCasterDebuffs();
    void DrawCards(int amount);
    void RetreatEnemies(int amount);
    void CheapenRandomHandCard(int amount);
    void DamageEnemyHeadquarters(int amount);
    void StunEnemies(int amount);
    void DamageAllEnemies(int amount);
    void GainCommandPoints(int amount);

    engine::Ref<ViraDuravoGameManager> _viraDuravoGameManager;
    engine::Ref<TerrainManager> _terrainManager;
    int _resonanceLevel = 1;
    std::string _resonanceLevelDisplay;
    bool _spellButtonsInteractable = false;
    std::vector<NoteType> currentNotes;
    std::vector<SpellData> _songSequences;
    std::vector<SpellData> availableSong;
    std::vector<engine::Subscription> _managerSubscriptions;
    std::vector<engine::Ref<UI::MagicNote>> _magicNotes;
    std::vector<engine::Ref<UI::SpellButton>> _spellButtons;
    // What each marker and card was last set to (-1 never; a card's song id, 0 none).
    std::vector<int> _shownNotes;
    std::vector<int> _shownSongIds;
    std::vector<int> _shownInteractable;
};

} // namespace Vesk::Gameplay
