/*
 * Turns ability triggers of Blue units into held notes, works out which songs those notes pay for,
 * and casts one on a key press or a call by index. Every change of notes goes through
 * CheckAvailableSong, which rebuilds the castable list and then pushes the differences to the
 * widgets. Turn events and the end-turn toggle drive canCastSpell, which gates casting and is
 * copied to the cards. Wire has to supply the battle manager before notes can be earned, and
 * WireWidgets may come before or after it.
 */
#include "game/Gameplay/Spell/SpellManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"
#include "engine/ui/Button.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/UI/Battle/MagicNote.hpp"
#include "game/UI/Battle/SpellButton.hpp"

#include <algorithm>

namespace Vesk::Gameplay {

namespace {

constexpr NoteType R = NoteType::Red;
constexpr NoteType B = NoteType::Blue;
constexpr NoteType G = NoteType::Green;

} // namespace

const std::vector<SpellData>& SpellManager::SongTable()
{
    // Table order is kept in the castable list, so it also decides which card and which casting
    // key a song gets. The ids are the ones UseOrchestratingSpell switches on.
    static const std::vector<SpellData> songs = {
        {1, {B}, "Spell_Earth1"},
        {2, {B, B}, "Spell_Earth2"},
        {3, {B, B, B}, "Spell_Earth3"},
        {4, {B, G}, "Spell_EarthFire"},
        {5, {B, B, G}, "Spell_Earth2Fire"},
        {6, {B, B, R}, "Spell_Earth2Lighting"},
        {7, {R}, "Spell_Lighting1"},
        {8, {R, R}, "Spell_Lighting2"},
        {9, {R, R, R}, "Spell_Lighting3"},
        {10, {R, B}, "Spell_LightingEarth"},
        {11, {R, R, B}, "Spell_Lighting2Earth"},
        {12, {R, R, G}, "Spell_Lighting2Fire"},
        {13, {G}, "Spell_Fire1"},
        {14, {G, G}, "Spell_Fire2"},
        {15, {G, G, G}, "Spell_Fire3"},
        {16, {G, R}, "Spell_FireLighting"},
        {17, {G, G, R}, "Spell_Fire2Lighting"},
        {18, {G, G, B}, "Spell_Fire2Earth"},
        {19, {B, R, G}, "Spell_Full"},
    };
    return songs;
}

SpellManager::SpellManager() : _songSequences(SongTable())
{}

void SpellManager::Wire(ViraDuravoGameManager& manager, TerrainManager& board)
{
    _viraDuravoGameManager.Reset(&manager);
    _terrainManager.Reset(&board);
    // A component enabled before wiring found no manager to subscribe to, so its enable step is
    // repeated now that there is one.
    if (IsActiveAndEnabled()) {
        OnEnable();
    }
}

void SpellManager::WireWidgets(std::vector<engine::Ref<UI::MagicNote>> magicNotes,
                               std::vector<engine::Ref<UI::SpellButton>> spellButtons)
{
    _magicNotes = std::move(magicNotes);
    _spellButtons = std::move(spellButtons);
    // The value -1 matches no note, song id or flag, so the first refresh sets every widget
    // present. These lists must stay as long as the widget lists, because RefreshWidgets uses one
    // index for both.
    _shownNotes.assign(_magicNotes.size(), -1);
    _shownSongIds.assign(_spellButtons.size(), -1);
    _shownInteractable.assign(_spellButtons.size(), -1);
    RefreshWidgets();
}

bool SpellManager::IsSpellRun()
{
    const auto* data = Core::GameData::Instance();
    return data != nullptr && data->CurrentSession.Faction == SPELL_FACTION;
}

SpellManager* SpellManager::FindInScene()
{
    return engine::Engine::Current().FindObjectOfType<SpellManager>(true);
}

std::string SpellManager::NoteSprite(const SpellManager* manager, NoteType noteType)
{
    if (manager == nullptr) {
        return {};
    }
    switch (noteType) {
    case NoteType::Red:
        return manager->redNoteSprite;
    case NoteType::Blue:
        return manager->blueNoteSprite;
    case NoteType::Green:
        return manager->greenNoteSprite;
    default:
        return {};
    }
}

void SpellManager::RefreshWidgets()
{
    for (std::size_t i = 0; i < _magicNotes.size(); ++i) {
        // Markers past the last held note are set to None, which clears them after notes are
        // spent.
        const NoteType held = i < currentNotes.size() ? currentNotes[i] : NoteType::None;
        UI::MagicNote* marker = _magicNotes[i].Get();
        if (marker != nullptr && static_cast<int>(held) != _shownNotes[i]) {
            _shownNotes[i] = static_cast<int>(held);
            marker->SetupNote(held);
        }
    }
    // Other runs keep the bar as the scene made it.
    const bool spellRun = IsSpellRun();
    for (std::size_t i = 0; i < _spellButtons.size(); ++i) {
        UI::SpellButton* card = _spellButtons[i].Get();
        if (card == nullptr) {
            continue;
        }
        SpellData* song = i < availableSong.size() ? &availableSong[i] : nullptr;
        // Song ids start at 1, which leaves 0 free to mean a card without a song.
        const int songId = song == nullptr ? 0 : song->songId;
        if (songId != _shownSongIds[i]) {
            _shownSongIds[i] = songId;
            if (song != nullptr) {
                card->SetupSpell(*song);
            }
            if (spellRun) {
                card->GetGameObject().SetActive(song != nullptr);
            }
        }
        // The new state is recorded only when the card has a button, so a card whose button is
        // still missing is tried again at the next refresh.
        if (_shownInteractable[i] != static_cast<int>(_spellButtonsInteractable) && card->button) {
            _shownInteractable[i] = static_cast<int>(_spellButtonsInteractable);
            card->button->SetInteractable(_spellButtonsInteractable);
        }
    }
}

bool SpellManager::IsSpellBattle() const
{
    const auto* data = Core::GameData::Instance();
    const auto* manager = _viraDuravoGameManager.Get();
    if (data == nullptr || manager == nullptr || !data->StoryMode || manager->TestVersusMode) {
        return false;
    }
    // A debug battle takes the faction from the manager and needs no session.
    if (data->isDebugMode) {
        return manager->TestMainCharacterFaction == SPELL_FACTION;
    }
    return data->HaveSession && data->CurrentSession.Faction == SPELL_FACTION;
}

void SpellManager::OnEnable()
{
    // Old handles are dropped first because Wire can run this again on a component already
    // enabled; otherwise one trigger would add two notes.
    _managerSubscriptions.clear();
    auto* manager = _viraDuravoGameManager.Get();
    if (manager != nullptr) {
        _managerSubscriptions.push_back(
            manager->EndStartOfTurn.Subscribe([this] { HandleEndStartOfTurn(); }));
        _managerSubscriptions.push_back(manager->EndOfTurn.Subscribe([this] { HandleEndOfTurn(); }));
        _managerSubscriptions.push_back(manager->OnAbilityTriggerShown.Subscribe(
            [this](TileUnit& unit, EffectType trigger) { HandleAbilityTriggerShown(unit, trigger); }));
        _managerSubscriptions.push_back(manager->OnEndTurnButtonToggle.Subscribe(
            [this](bool interactable) { ForceUpdateSpellButtonInteract(interactable); }));
    }
    // Held notes are not cleared here, so the castable list is rebuilt from whatever is still
    // held.
    ResetResonanceLevel();
    CheckAvailableSong();
}

void SpellManager::OnDisable()
{
    _managerSubscriptions.clear();
}

void SpellManager::HandleAbilityTriggerShown(TileUnit& unit, EffectType trigger)
{
    if (unit.UnitFaction() != UnitType::Blue) {
        return;
    }
    switch (trigger) {
    case EffectType::WarCry:
        AddSpellNote(NoteType::Blue);
        break;
    case EffectType::BloodBath:
        AddSpellNote(NoteType::Red);
        break;
    case EffectType::DeathWish:
        AddSpellNote(NoteType::Green);
        break;
    default:
        break;
    }
}

void SpellManager::AddSpellNote(NoteType noteType)
{
    if (noteType == NoteType::None || !IsSpellBattle()) {
        return;
    }
    // With three notes allowed, Red, Blue, Green plus a new Blue becomes Blue, Green, Blue. The
    // empty check keeps the erase valid if maxNotes is 0 or less, in which case one note is still
    // held.
    if (static_cast<int>(currentNotes.size()) >= maxNotes && !currentNotes.empty()) {
        currentNotes.erase(currentNotes.begin());
    }
    currentNotes.push_back(noteType);
    CheckAvailableSong();
}

void SpellManager::CheckAvailableSong()
{
    availableSong.clear();
    for (const SpellData& song : _songSequences) {
        // Each song is matched against its own copy, and a matched note is removed from it so that
        // repeats count. Holding Blue and Green, the song {B, B} fails because its second Blue
        // finds none left.
        std::vector<NoteType> held = currentNotes;
        const bool castable = std::all_of(song.notes.begin(), song.notes.end(), [&held](NoteType note) {
            const auto it = std::find(held.begin(), held.end(), note);
            if (it == held.end()) {
                return false;
            }
            held.erase(it);
            return true;
        });
        // Holding Blue, Blue and Green gives songs 1, 2, 4, 5 and 13 in that order, so index 2
        // casts song 4.
        if (castable) {
            availableSong.push_back(song);
        }
    }
    RefreshWidgets();
}

void SpellManager::UseAvailableSpell(int index)
{
    if (!canCastSpell || index < 0 || index >= static_cast<int>(availableSong.size())) {
        return;
    }
    // A copy is needed because availableSong is rebuilt whenever a note is added, which an effect
    // may cause during the cast.
    const SpellData song = availableSong[static_cast<std::size_t>(index)];
    // Notes are spent before the effect runs, so a note earned through the effect takes a freed
    // place and is not used up by this cast.
    for (NoteType note : song.notes) {
        if (const auto it = std::find(currentNotes.begin(), currentNotes.end(), note);
            it != currentNotes.end()) {
            currentNotes.erase(it);
        }
    }
    UseOrchestratingSpell(song.songId);
    CheckAvailableSong();
}

void SpellManager::HandleEndStartOfTurn()
{
    const auto* manager = _viraDuravoGameManager.Get();
    // Turn index 0 is Blue's side; without a manager casting stays off.
    canCastSpell = manager != nullptr && manager->CurrentPlayerTurnIndex() == 0;
    UpdateSpellButtonInteract();
}

void SpellManager::HandleEndOfTurn()
{
    canCastSpell = false;
    UpdateSpellButtonInteract();
}

void SpellManager::ForceUpdateSpellButtonInteract(bool interactable)
{
    const auto* manager = _viraDuravoGameManager.Get();
    if (manager == nullptr || manager->CurrentPlayerTurnIndex() != 0) {
        return;
    }
    canCastSpell = interactable;
    UpdateSpellButtonInteract();
}

void SpellManager::UpdateSpellButtonInteract()
{
    // The cards follow this copy, so changing canCastSpell alone does not reach them until this
    // method runs.
    _spellButtonsInteractable = canCastSpell;
    RefreshWidgets();
}

void SpellManager::ResetResonanceLevel()
{
    _resonanceLevel = 1;
    _resonanceLevelDisplay = "x " + std::to_string(_resonanceLevel);
}

bool SpellManager::IsCommandInputBlocked() const
{
    const auto* manager = _viraDuravoGameManager.Get();
    const TileUnit* commanded = manager == nullptr ? nullptr : manager->CurrentCommandUnit.Get();
    return commanded != nullptr && commanded->CurrentState() == UnitState::Commanding;
}

void SpellManager::Update()
{
    const auto* input = engine::input::InputSystem::Find();
    if (input == nullptr || !canCastSpell || availableSong.empty() || IsCommandInputBlocked()) {
        return;
    }
    // One note of each colour is the largest case for three notes: songs 1, 4, 7, 10, 13, 16 and
    // 19, one for each key. A key past the end of the list is rejected by UseAvailableSpell. Each
    // cast rebuilds the list, so a second key pressed in the same frame picks from the new one.
    for (std::size_t k = 0; k < CastingActionNames.size(); ++k) {
        const auto* action = input->FindAction(CastingActionNames[k]);
        if (action != nullptr && action->WasPressedThisFrame()) {
            UseAvailableSpell(static_cast<int>(k));
        }
    }
}

UnitType SpellManager::GetSpellCasterFaction() const
{
    const auto* manager = _viraDuravoGameManager.Get();
    // Turn indexes start at 0 and side values at 1, hence the added 1. A missing manager counts as
    // index 0.
    return static_cast<UnitType>((manager == nullptr ? 0 : manager->CurrentPlayerTurnIndex()) + 1);
}

UnitType SpellManager::GetSpellEnemyFaction() const
{
    return ViraDuravoGameManager::GetOppositeFaction(GetSpellCasterFaction());
}

std::vector<TileUnit*> SpellManager::GetEnemySpellTargets() const
{
    const auto* board = _terrainManager.Get();
    return board == nullptr ? std::vector<TileUnit*>{} : board->GetAllAlly(GetSpellEnemyFaction());
}

std::vector<TileUnit*> SpellManager::GetRandomUniqueTargets(const std::vector<TileUnit*>& candidates,
                                                            int amount)
{
    std::vector<TileUnit*> pool = candidates;
    std::vector<TileUnit*> picked;
    // Asking for 5 out of 3 candidates yields all 3 in random order, and an amount of 0 or less
    // yields none. The limit also keeps the draw below from running on an empty pool.
    const int picks = std::min(amount, static_cast<int>(pool.size()));
    for (int i = 0; i < picks; ++i) {
        const auto at = pool.begin() + GetRandIndex(static_cast<int>(pool.size()));
        picked.push_back(*at);
        // Removing the pick is what keeps a unit from being chosen twice.
        pool.erase(at);
    }
    return picked;
}

int SpellManager::GetRandIndex(int count)
{
    // Callers use the result as an index into a list of count elements, so they rule out an empty
    // list first.
    return engine::Random::Range(0, count);
}

} // namespace Vesk::Gameplay
