#pragma once

// The main character's journal on the world map: the journal window, the growth picker
// over it, and the journal button in the map's bottom-left corner, kept only in Vuror runs
// and carrying the level-up marker.

namespace engine {
class GameObject;
}

namespace Vesk {

namespace UI {
class VurorJournalManager;
}

// Both windows start hidden; the button toggles the journal.
UI::VurorJournalManager& BuildVurorJournal(engine::GameObject& canvas);

} // namespace Vesk
