#include "tests/game/support/RunContentFixture.hpp"

#include "game/Common/VeskSaveManager.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

namespace test {

void RunContentFixture::SetUp()
{
    GameFixture::SetUp();
    StartEngine(true);
    SeedSave("{}");
    Add<Vesk::Common::VeskSaveManager>("VeskSaveManager");
    _data = &Add<Vesk::Core::GameData>("GameData");
    Add<Vesk::UI::VeskLocalizeManager>("VeskLocalizeManager");
    Step();
}

} // namespace test
