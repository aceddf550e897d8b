#pragma once

// A label that shows one key of the string table in the selected locale and
// follows every change of locale.

#include "engine/core/Ref.hpp"
#include "engine/ui/Text.hpp"
#include "game/UI/LocalizeUpdater.hpp"

#include <string>

namespace Vesk::UI {

class LocalizedLabel final : public LocalizeUpdater
{
public:
    std::string Key;
    // The label written; the one on the same object when unset.
    engine::Ref<engine::ui::Text> Label;

    void OnLocalizationChange() override;

protected:
    void OnEnable() override;
};

} // namespace Vesk::UI
