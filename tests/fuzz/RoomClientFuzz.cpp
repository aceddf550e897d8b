// The room client's handling of what the server sends: one message per line, read by
// a client with a scene view that answers a few remote calls, a network prefab and a
// scene to follow.

#include "tests/fuzz/FuzzSupport.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/net/NetworkView.hpp"
#include "engine/net/RoomClient.hpp"

namespace {

using engine::net::NetValue;

// Hands the client the input's messages on its first read, and drops what it sends.
class FuzzLink final : public engine::net::RoomLink
{
public:
    explicit FuzzLink(std::vector<NetValue> inbox) : _inbox(std::move(inbox)) {}
    void Send(const NetValue& message) override { (void)message.dump(); }
    std::vector<NetValue> Receive() override { return std::exchange(_inbox, {}); }
    bool IsOpen() const override { return true; }

private:
    std::vector<NetValue> _inbox;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<NetValue> inbox;
    for (auto& message : fuzz::Messages(fuzz::Text(data, size))) {
        inbox.push_back(std::move(message.Value));
    }
    engine::Engine engine(engine::EngineConfig{KALDRUN_FUZZ_ASSETS});
    engine::Engine::ActiveScope scope(engine);
    engine.RegisterScene("Lobby", 0, [](engine::Scene&) {});
    auto& client =
        engine.AddService(std::make_unique<engine::net::RoomClient>(std::make_unique<FuzzLink>(inbox)));
    client.AutomaticallySyncScene = true;
    client.RegisterPrefab("Unit", engine::Prefab("Unit", [](engine::GameObject&) {}));
    auto& view = engine.ActiveScene().CreateObject("Scene view").AddComponent<engine::net::NetworkView>();
    view.SetViewID(1);
    view.RegisterRpc<int, bool>("Move", [](int, bool) {});
    view.RegisterRpcWithInfo<std::string>("Say", [](const std::string&, const engine::net::MessageInfo&) {});
    view.RegisterRpc<std::vector<int>, float>("Deck", [](const std::vector<int>&, float) {});
    client.Connect("fuzz");
    engine.RunFrame(1.0f / 60.0f);
    engine.RunFrame(1.0f / 60.0f);
    return 0;
}
