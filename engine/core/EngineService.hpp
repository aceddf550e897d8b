#pragma once

// A platform service plugged into the frame loop (input, drawing, audio, network).
// The engine calls each service at the stages of every frame.

namespace engine {

enum class FrameStage
{
    // Before any update: devices are polled here.
    Input,
    // After the late updates: the frame is drawn here.
    Render,
    // After the end-of-frame sequences and destroys.
    EndOfFrame
};

class EngineService
{
public:
    virtual ~EngineService() = default;
    virtual void OnFrameStage(FrameStage stage) = 0;
};

} // namespace engine
