#pragma once

// The CPU time every frame spends in its stages, so that anyone can check the
// frame budget on their own machine: the UI walk (gathering and sorting what the
// renderers and canvases submit), the draw (the backend replaying the list and
// presenting it) and the update (the rest of the frame: input, starts, updates,
// sequences, tweens, destroys and scene loads). Times are of the calling thread
// only, so the sound thread and a blocked present do not count. An engine with
// no stats set measures nothing.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class FrameStats
{
public:
    enum class Stage
    {
        Update,
        Ui,
        Draw
    };
    static constexpr std::size_t STAGE_COUNT = 3;

    struct Figures
    {
        double MedianMs = 0.0;
        double P95Ms = 0.0;
    };

    // Times one stage of the running frame, from construction to destruction.
    class StageTimer
    {
    public:
        StageTimer(FrameStats* stats, Stage stage);
        ~StageTimer();
        StageTimer(const StageTimer&) = delete;
        StageTimer& operator=(const StageTimer&) = delete;
        // Ends the stage before the timer goes out of scope.
        void Stop();

    private:
        FrameStats* _stats;
        Stage _stage;
        double _start = 0.0;
    };

    // Times a whole frame; what its stage timers did not take counts as update.
    class FrameTimer
    {
    public:
        explicit FrameTimer(FrameStats* stats);
        ~FrameTimer();
        FrameTimer(const FrameTimer&) = delete;
        FrameTimer& operator=(const FrameTimer&) = delete;

    private:
        FrameStats* _stats;
        double _start = 0.0;
    };

    // Adds the CPU seconds of one stage to the running frame.
    void AddToFrame(Stage stage, double seconds);
    // Closes the running frame, which took frameSeconds in all.
    void EndFrame(double frameSeconds);

    std::size_t FrameCount() const { return _frames.size(); }
    // Nearest-rank median and 95th percentile of one stage, in milliseconds.
    Figures Summary(Stage stage) const;
    // The short block printed at exit.
    std::string Report() const;

    // The CPU time this thread has used, in seconds.
    static double ThreadCpuSeconds();

private:
    using Frame = std::array<float, STAGE_COUNT>;

    Frame _running{};
    std::vector<Frame> _frames;
};

} // namespace engine
