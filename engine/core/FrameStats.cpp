#include "engine/core/FrameStats.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

constexpr std::array<const char*, FrameStats::STAGE_COUNT> STAGE_NAMES = {"update", "ui", "draw"};

std::size_t Index(FrameStats::Stage stage)
{
    return static_cast<std::size_t>(stage);
}

// The value at or above the given share of the sorted values.
double NearestRank(const std::vector<float>& sorted, double share)
{
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

} // namespace

FrameStats::StageTimer::StageTimer(FrameStats* stats, Stage stage) : _stats(stats), _stage(stage)
{
    if (_stats != nullptr) {
        _start = ThreadCpuSeconds();
    }
}

FrameStats::StageTimer::~StageTimer()
{
    Stop();
}

void FrameStats::StageTimer::Stop()
{
    if (_stats != nullptr) {
        _stats->AddToFrame(_stage, ThreadCpuSeconds() - _start);
        _stats = nullptr;
    }
}

FrameStats::FrameTimer::FrameTimer(FrameStats* stats) : _stats(stats)
{
    if (_stats != nullptr) {
        _start = ThreadCpuSeconds();
    }
}

FrameStats::FrameTimer::~FrameTimer()
{
    if (_stats != nullptr) {
        _stats->EndFrame(ThreadCpuSeconds() - _start);
    }
}

void FrameStats::AddToFrame(Stage stage, double seconds)
{
    _running[Index(stage)] += static_cast<float>(seconds);
}

void FrameStats::EndFrame(double frameSeconds)
{
    const double staged = static_cast<double>(_running[Index(Stage::Ui)]) + _running[Index(Stage::Draw)];
    _running[Index(Stage::Update)] += static_cast<float>(std::max(frameSeconds - staged, 0.0));
    _frames.push_back(_running);
    _running = {};
}

FrameStats::Figures FrameStats::Summary(Stage stage) const
{
    if (_frames.empty()) {
        return {};
    }
    std::vector<float> values;
    values.reserve(_frames.size());
    for (const Frame& frame : _frames) {
        values.push_back(frame[Index(stage)] * 1000.0f);
    }
    std::sort(values.begin(), values.end());
    return {NearestRank(values, 0.5), NearestRank(values, 0.95)};
}

std::string FrameStats::Report() const
{
    if (_frames.empty()) {
        return "frame stats: no frame was run\n";
    }
    std::string report =
        "frame stats: CPU ms per frame over " + std::to_string(_frames.size()) + " frames, median / 95th\n";
    for (std::size_t i = 0; i < STAGE_COUNT; ++i) {
        const Figures figures = Summary(static_cast<Stage>(i));
        char line[64];
        std::snprintf(line, sizeof line, "  %-7s %8.3f / %8.3f\n", STAGE_NAMES[i], figures.MedianMs, figures.P95Ms);
        report += line;
    }
    return report;
}

double FrameStats::ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace engine
