#pragma once

// A component that writes every life-cycle call it receives into a shared journal.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

#include <memory>
#include <string>
#include <vector>

namespace test {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component
{
public:
    explicit Recorder(std::shared_ptr<Journal> journal, std::string tag = "")
        : _journal(std::move(journal)), _tag(std::move(tag))
    {}

    bool RecordUpdates = true;

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override
    {
        if (RecordUpdates) {
            Write("Update");
        }
    }
    void LateUpdate() override
    {
        if (RecordUpdates) {
            Write("LateUpdate");
        }
    }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

private:
    void Write(const std::string& call) { _journal->push_back(_tag.empty() ? call : _tag + "." + call); }

    std::shared_ptr<Journal> _journal;
    std::string _tag;
};

} // namespace test
