// The master's checks of the requests the other client sends in an online battle:
// random remote calls with random arguments go through the in-process room, from Red
// (or now and then from Blue, the master), to the battle's view or to a unit's. The
// battle is built once and built again only after an input changed it, so each input
// starts from the same opening; both clients must still agree once play settles.

#include "tests/fuzz/FuzzSupport.hpp"
#include "tests/game/Gameplay/BattleFlowFixture.hpp"

#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

using engine::net::NetArgs;
using engine::net::NetValue;

// The requests come first; Blue sends only those. The rest are the master's own calls,
// which every client must ignore alike when Red sends them.
constexpr std::size_t REQUESTS = 6;
constexpr std::array<const char*, 10> METHODS = {
    "RPC_RequestCommandingUnit",
    "RPC_RequestDeploy",
    "RPC_RequestRotate",
    "RPC_RequestCombat",
    "RPC_RequestPass",
    "RPC_RequestSummon",
    "RPC_ApplyPass",
    "RPC_ApplyCommandingUnit",
    "RPC_StartGame",
    "RPC_SetupP1DeckWithSeed",
};

// Game code only ever sends valid text; the wire refuses anything else.
std::string Printable(std::string text)
{
    for (char& c : text) {
        c = static_cast<char>(' ' + static_cast<unsigned char>(c) % 95);
    }
    return text;
}

class OnlineBattle final : public test::BattleFlowFixture
{
public:
    OnlineBattle()
    {
        SetUp();
        Boot(blue, false);
        const auto p1 = ShippedDeck(blue, 47).Units;
        const auto p2 = ShippedDeck(blue, 48).Units;
        Shutdown(blue);
        StartOnline(p1, p2);
        if (!WaitForPlaying()) {
            std::fprintf(stderr, "the online battle never opens\n");
            std::abort();
        }
        _opening = StateOf(blue);
        engine::Engine::ActiveScope scope(*blue.Engine);
        for (auto* unit : blue.Engine->FindObjectsOfType<Vesk::Gameplay::TileUnit>(true)) {
            _views.push_back(Manager::ViewIdOf(*unit));
        }
        for (const auto& tile : blue.Board->Terrains()) {
            _tiles.push_back(tile->TileID);
        }
    }
    ~OnlineBattle() override { TearDown(); }

    void TestBody() override {}

    // Plays the input; true when the battle is still at its opening afterwards.
    bool Play(FuzzedDataProvider& input)
    {
        const int calls = input.ConsumeIntegralInRange(1, 6);
        for (int call = 0; call < calls && input.remaining_bytes() > 0; ++call) {
            const bool fromMaster = input.ConsumeIntegralInRange(0, 7) == 0;
            const auto pick = input.ConsumeIntegralInRange<std::size_t>(0, METHODS.size());
            std::string method = pick < METHODS.size() ? METHODS[pick] : "";
            if (fromMaster) {
                method = METHODS[pick % REQUESTS];
            } else if (method.empty()) {
                method = Printable(input.ConsumeRandomLengthString(24));
            }
            const int view = input.ConsumeIntegralInRange(0, 7) == 0 ? PickView(input) : 1;
            const auto target = static_cast<engine::net::RpcTarget>(input.ConsumeIntegralInRange(0, 2));
            NetArgs args(input.ConsumeIntegralInRange<std::size_t>(0, 5));
            for (NetValue& arg : args) {
                arg = Argument(input);
            }
            Client& sender = fromMaster ? blue : red;
            {
                engine::Engine::ActiveScope scope(*sender.Engine);
                sender.Room->SendRpc(view, method, target, args);
            }
            Step(input.ConsumeIntegralInRange(1, 20));
        }
        const ClientState state = Settle();
        Logs().Clear();
        for (Client* client : {&blue, &red}) {
            client->Notices.clear();
            client->Refused.clear();
        }
        return state == _opening;
    }

private:
    // The state once both clients may act (or the battle is over) and agree; they get a
    // while to, since an apply reaches each client at its own frame.
    ClientState Settle()
    {
        constexpr int CHECK_EVERY = 10;
        constexpr int MAX_FRAMES = 1800;
        for (int frame = 0; frame < MAX_FRAMES; frame += CHECK_EVERY) {
            Step(CHECK_EVERY);
            const bool settled = ReadyOrOver(blue) && ReadyOrOver(red);
            if (settled) {
                ClientState state = StateOf(blue);
                if (state == StateOf(red)) {
                    return state;
                }
            }
        }
        const ClientState blueState = StateOf(blue);
        const ClientState redState = StateOf(red);
        std::fprintf(stderr, "the clients disagree after the requests:\n%s%s\n----\n%s%s\n",
                     blueState.Description.c_str(), blueState.Views.c_str(), redState.Description.c_str(),
                     redState.Views.c_str());
        std::abort();
    }

    static bool ReadyOrOver(Client& client) { return ReadyToAct(client) || client.Battle->IsEndGame; }

    int PickView(FuzzedDataProvider& input)
    {
        return _views[input.ConsumeIntegralInRange<std::size_t>(0, _views.size() - 1)];
    }

    // Mostly the ids the checks look at (cards, tiles, sides), sometimes any value at all.
    NetValue Argument(FuzzedDataProvider& input)
    {
        switch (input.ConsumeIntegralInRange(0, 7)) {
        case 0:
        case 1:
            return PickView(input);
        case 2:
            return _tiles[input.ConsumeIntegralInRange<std::size_t>(0, _tiles.size() - 1)];
        case 3:
            return input.ConsumeIntegralInRange(-2, 4);
        case 4:
            return input.ConsumeBool();
        case 5:
            return input.ConsumeIntegral<std::int64_t>();
        case 6:
            return input.ConsumeFloatingPoint<double>();
        default: {
            const std::string text = Printable(input.ConsumeRandomLengthString(32));
            auto parsed = NetValue::parse(text, nullptr, false);
            return parsed.is_discarded() ? NetValue(text) : parsed;
        }
        }
    }

    ClientState _opening;
    std::vector<int> _views;
    std::vector<int> _tiles;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Left to the end of the process: its log capture must not outlive the log's own statics.
    static OnlineBattle* battle = nullptr;
    if (battle == nullptr) {
        battle = new OnlineBattle();
    }
    FuzzedDataProvider input(data, size);
    if (!battle->Play(input)) {
        delete battle;
        battle = nullptr;
    }
    return 0;
}
