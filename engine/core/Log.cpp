#include "engine/core/Log.hpp"

#include <algorithm>
#include <iostream>
#include <map>

namespace engine {
namespace {

struct LogState
{
    std::map<int, Log::Sink> Sinks;
    int NextId = 1;
    bool ConsoleEnabled = true;
    bool ConsoleShowsInfo = true;
};

LogState& State()
{
    // Never destroyed: objects destroyed at exit (a capture, a kept-alive game object) may
    // still log or remove their sink after this file's statics are gone.
    static LogState* const state = new LogState();
    return *state;
}

} // namespace

void Log::Info(std::string_view message)
{
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message)
{
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message)
{
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message)
{
    LogState& state = State();
    const LogLine line{level, std::string(message)};
    if (state.ConsoleEnabled && (level != LogLevel::Info || state.ConsoleShowsInfo)) {
        std::cerr << LevelName(level) << ": " << line.Message << '\n';
    }
    // A sink may add or remove sinks while it runs, so iterate over a copy.
    const auto sinks = state.Sinks;
    for (const auto& [id, sink] : sinks) {
        sink(line);
    }
}

int Log::AddSink(Sink sink)
{
    LogState& state = State();
    const int id = state.NextId++;
    state.Sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id)
{
    State().Sinks.erase(id);
}

void Log::SetConsoleEnabled(bool enabled)
{
    State().ConsoleEnabled = enabled;
}

void Log::SetConsoleShowsInfo(bool shows)
{
    State().ConsoleShowsInfo = shows;
}

std::string_view Log::LevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

LogCapture::LogCapture() : _sinkId(Log::AddSink([this](const LogLine& line) { _lines.push_back(line); }))
{}

LogCapture::~LogCapture()
{
    Log::RemoveSink(_sinkId);
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const
{
    std::vector<std::string> result;
    for (const LogLine& line : _lines) {
        if (line.Level == level) {
            result.push_back(line.Message);
        }
    }
    return result;
}

bool LogCapture::Contains(LogLevel level, std::string_view message) const
{
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const LogLine& line) { return line.Level == level && line.Message == message; });
}

bool LogCapture::ContainsFragment(LogLevel level, std::string_view fragment) const
{
    return std::any_of(_lines.begin(), _lines.end(), [&](const LogLine& line) {
        return line.Level == level && line.Message.find(fragment) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const
{
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(),
                                          [&](const LogLine& line) { return line.Level == level; }));
}

} // namespace engine
