/*
 * Lays out a static screen on one canvas: a backdrop, the game's name above the middle and a
 * smaller note below it.
 */
#include "game/Scenes/TitleScene.hpp"

#include "engine/core/Color.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/Scenes/ScreenCanvas.hpp"
#include "game/UI/LocalizedLabel.hpp"

namespace Vesk {

void BuildTitleScene(engine::Scene& scene)
{
    engine::GameObject& canvas = CreateScreenCanvas(scene, "TitleScreen", 0);
    CreateBackdrop(canvas, "Backdrop", engine::Color(0.10f, 0.12f, 0.18f));
    // The name is literal text and stays the same in each language; the note takes its wording
    // from a key.
    CreateCentredText(canvas, "Title", 0.62f, 96.0f, engine::Color(0.95f, 0.80f, 0.45f)).SetText("Kaldrun");
    auto& note = CreateCentredText(canvas, "Placeholder", 0.40f, 40.0f, engine::Color(0.85f, 0.85f, 0.9f));
    note.GetGameObject().AddComponent<UI::LocalizedLabel>().Key = "TitleScreen_Placeholder";
}

} // namespace Vesk
