#include "tests/fuzz/FuzzSupport.hpp"

#include "engine/core/Log.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

namespace fuzz {

std::string_view Text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

std::vector<Message> Messages(std::string_view text)
{
    std::vector<Message> messages;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        Message message;
        if (!line.empty() && line.front() >= '0' && line.front() <= '9') {
            message.Channel = line.front() - '0';
            line.remove_prefix(1);
        }
        message.Value = engine::net::NetValue::parse(line, nullptr, false);
        if (!message.Value.is_discarded()) {
            messages.push_back(std::move(message));
        }
    }
    return messages;
}

engine::Resources StoreWith(std::string path, std::string_view text, engine::Resources::Files files)
{
    files[std::move(path)] = std::string(text);
    return engine::Resources::InMemory(std::move(files));
}

} // namespace fuzz
