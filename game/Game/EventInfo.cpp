#include "game/Game/EventInfo.hpp"

#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Game/GameEventDataConfig.hpp"

namespace Vesk::Core {

void EventInfo::Setup(const GameEventDataConfig& event)
{
    if (_name) {
        _name->SetText(event.Name);
    }
    if (_desc) {
        _desc->SetText(event.Context);
    }
    if (_bg) {
        _bg->Sprite = event.BGImage;
    }
    if (_char) {
        _char->Sprite = event.NPCImage + "P";
    }
}

} // namespace Vesk::Core
