#pragma once

// Logging for the whole game. Failures are reported as log lines rather than
// error codes; sinks decide where lines go (stderr by default, a capture in tests).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel
{
    Info,
    Warning,
    Error
};

struct LogLine
{
    LogLevel Level;
    std::string Message;

    bool operator==(const LogLine&) const = default;
};

class Log
{
public:
    using Sink = std::function<void(const LogLine&)>;

    // Writes an information line.
    static void Info(std::string_view message);
    // Writes a warning line.
    static void Warning(std::string_view message);
    // Writes an error line.
    static void Error(std::string_view message);
    // Writes a line at the given level.
    static void Write(LogLevel level, std::string_view message);

    // Adds a sink; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    // Removes a sink added earlier.
    static void RemoveSink(int id);
    // Turns the default stderr sink on or off (tests keep their output quiet).
    static void SetConsoleEnabled(bool enabled);
    // Hides info lines on the console; warnings and errors still show.
    static void SetConsoleShowsInfo(bool shows);

    // The text prefix used for a level on the console ("info", "warning", "error").
    static std::string_view LevelName(LogLevel level);
};

// Records every line written while it lives; tests assert on the exact text.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    // Every message at the given level, in order.
    std::vector<std::string> Messages(LogLevel level) const;
    // True when some line at the level has exactly this text.
    bool Contains(LogLevel level, std::string_view message) const;
    // True when some line at the level contains the fragment.
    bool ContainsFragment(LogLevel level, std::string_view fragment) const;
    // Number of lines at the level.
    int Count(LogLevel level) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<LogLine> _lines;
    int _sinkId;
};

} // namespace engine
