#pragma once

// The network identity of an object: a view id that is the same on every client,
// the owner's actor number, the values it was created with over the network, and
// the remote-call methods it answers. A call is delivered only to a method whose
// parameter types match the values sent (a number too large for its parameter
// matches nothing); a method may also take the sender record as its last parameter.

#include "engine/core/Component.hpp"
#include "engine/core/JsonInt.hpp"
#include "engine/net/MessageReader.hpp"
#include "engine/net/NetTypes.hpp"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace engine::net {

namespace detail {

template <class T>
bool Matches(const NetValue& value)
{
    if constexpr (std::is_same_v<T, bool>) {
        return value.is_boolean();
    } else if constexpr (std::is_integral_v<T>) {
        return JsonToInteger<T>(value).has_value();
    } else if constexpr (std::is_floating_point_v<T>) {
        return IsFloatOf<T>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value.is_string();
    } else if constexpr (std::is_same_v<T, std::vector<int>>) {
        return value.is_array() && std::all_of(value.begin(), value.end(), [](const NetValue& v) {
                   return JsonToInteger<int>(v).has_value();
               });
    } else {
        static_assert(sizeof(T) == 0,
                      "remote-call parameters are bool, integers, floats, strings or int lists");
    }
}

} // namespace detail

class NetworkView : public Component
{
public:
    int GetViewID() const { return _viewId; }
    // Sets the id; the view answers calls for it once its object has woken.
    void SetViewID(int viewId);
    int OwnerActorNumber() const { return _ownerActorNumber; }
    void SetOwnerActorNumber(int actor) { _ownerActorNumber = actor; }
    const NetArgs& InstantiationData() const { return _instantiationData; }
    void SetInstantiationData(NetArgs data) { _instantiationData = std::move(data); }
    // True when the local client owns this object (or, for scene objects, is the master client).
    bool IsMine() const;

    // Adds a remote-call method taking Args.
    template <class... Args, class F>
    void RegisterRpc(std::string method, F handler)
    {
        AddHandler<false, Args...>(std::move(method), std::move(handler));
    }
    // Adds a remote-call method taking Args and then the sender record.
    template <class... Args, class F>
    void RegisterRpcWithInfo(std::string method, F handler)
    {
        AddHandler<true, Args...>(std::move(method), std::move(handler));
    }

    // Sends a remote call of this view.
    template <class... Args>
    void Rpc(const std::string& method, RpcTarget target, Args&&... args)
    {
        SendRpc(method, target, NetArgs{NetValue(std::forward<Args>(args))...});
    }
    void SendRpc(const std::string& method, RpcTarget target, NetArgs args);

    // Runs the first method of that name whose parameters match; false when none does.
    bool Deliver(const std::string& method, const NetArgs& args, const MessageInfo& info);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Handler
    {
        std::string Method;
        std::function<bool(const NetArgs&, const MessageInfo&)> Invoke;
    };

    template <bool WithInfo, class... Args, class F>
    void AddHandler(std::string method, F handler)
    {
        _handlers.push_back({std::move(method), [handler](const NetArgs& args, const MessageInfo& info) {
                                 return Call<WithInfo, Args...>(handler, args, info,
                                                                std::index_sequence_for<Args...>{});
                             }});
    }

    template <bool WithInfo, class... Args, class F, std::size_t... I>
    static bool Call(const F& handler, const NetArgs& args, const MessageInfo& info,
                     std::index_sequence<I...>)
    {
        if (args.size() != sizeof...(Args) || !(detail::Matches<Args>(args[I]) && ...)) {
            return false;
        }
        if constexpr (WithInfo) {
            handler(args[I].template get<Args>()..., info);
        } else {
            handler(args[I].template get<Args>()...);
        }
        return true;
    }

    void Register();
    void Unregister();

    int _viewId = 0;
    int _ownerActorNumber = 0;
    NetArgs _instantiationData;
    std::vector<Handler> _handlers;
    bool _registered = false;
};

} // namespace engine::net
