#include "engine/net/NetworkView.hpp"

#include "engine/core/Log.hpp"
#include "engine/net/RoomClient.hpp"

namespace engine::net {

void NetworkView::SetViewID(int viewId)
{
    if (viewId == _viewId) {
        return;
    }
    const bool wasRegistered = _registered;
    Unregister();
    _viewId = viewId;
    if (wasRegistered || IsActiveAndEnabled()) {
        Register();
    }
}

bool NetworkView::IsMine() const
{
    RoomClient* client = RoomClient::Current();
    if (client == nullptr || !client->InRoom()) {
        return true;
    }
    if (_ownerActorNumber == 0) {
        return client->IsMasterClient();
    }
    return _ownerActorNumber == client->LocalPlayer().ActorNumber;
}

void NetworkView::SendRpc(const std::string& method, RpcTarget target, NetArgs args)
{
    RoomClient* client = RoomClient::Current();
    if (client == nullptr) {
        Log::Warning("[ROOM] Remote call \"" + method + "\" not sent: there is no room service");
        return;
    }
    client->SendRpc(_viewId, method, target, args);
}

bool NetworkView::Deliver(const std::string& method, const NetArgs& args, const MessageInfo& info)
{
    const auto handlers = _handlers;
    for (const Handler& handler : handlers) {
        if (handler.Method == method && handler.Invoke(args, info)) {
            return true;
        }
    }
    return false;
}

void NetworkView::Awake()
{
    Register();
}

void NetworkView::OnDestroy()
{
    Unregister();
}

void NetworkView::Register()
{
    RoomClient* client = RoomClient::Current();
    if (client == nullptr || _viewId <= 0) {
        return;
    }
    client->RegisterView(*this);
    _registered = true;
}

void NetworkView::Unregister()
{
    if (!_registered) {
        return;
    }
    if (RoomClient* client = RoomClient::Current()) {
        client->UnregisterView(*this);
    }
    _registered = false;
}

} // namespace engine::net
