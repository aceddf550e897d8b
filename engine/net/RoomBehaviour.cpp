#include "engine/net/RoomBehaviour.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/net/RoomClient.hpp"

namespace engine::net {

NetworkView& RoomBehaviour::GetView()
{
    if (NetworkView* view = GetGameObject().GetComponent<NetworkView>()) {
        return *view;
    }
    return GetGameObject().AddComponent<NetworkView>();
}

void RoomBehaviour::OnEnable()
{
    if (RoomClient* client = RoomClient::Current()) {
        client->AddCallbackTarget(*this);
    }
}

void RoomBehaviour::OnDisable()
{
    if (RoomClient* client = RoomClient::Current()) {
        client->RemoveCallbackTarget(*this);
    }
}

} // namespace engine::net
