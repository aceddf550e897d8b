#pragma once

// The intro cinematic's timed advance: after 17.5 s of game time it leaves the
// way the skip button would, without the fade. With no skip button in the scene
// it opens build index 2.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/sequence/Sequence.hpp"
#include "engine/sequence/SequenceHandle.hpp"
#include "game/Common/SkipCinemetic.hpp"

namespace Vesk::Common {

class DelayToLoadScene final : public engine::Component
{
public:
    static constexpr float DELAY_SECONDS = 17.5f;
    static constexpr int FALLBACK_BUILD_INDEX = 2;

    // Scene-set; looked up in the scene when missing.
    engine::Ref<SkipCinemetic> _skip;

protected:
    void Start() override;

private:
    engine::Sequence WaitThenLoad();

    engine::SequenceHandle _sequence;
};

} // namespace Vesk::Common
