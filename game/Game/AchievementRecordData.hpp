#pragma once

// The progress of one achievement, stored in the save as a list.

#include "engine/serial/ListCodec.hpp"

#include <cstdint>
#include <string>

namespace Vesk::Core {

struct AchievementRecordData
{
    std::string id;
    // Granted, and the service was asked to unlock it.
    bool isReported = false;
    // The service confirmed the unlock, or listed it as unlocked.
    bool reportSuccessed = false;
    std::int32_t counter = 0;
};

} // namespace Vesk::Core

template <>
struct engine::serial::SerialTraits<Vesk::Core::AchievementRecordData>
{
    static constexpr std::string_view Name = "AchievementRecordData";
    static constexpr std::uint32_t Version = 1;
    static void Write(ListWriter& writer, const Vesk::Core::AchievementRecordData& record)
    {
        writer.WriteString(record.id);
        writer.WriteBool(record.isReported);
        writer.WriteBool(record.reportSuccessed);
        writer.WriteInt32(record.counter);
    }
    static Vesk::Core::AchievementRecordData Read(ListReader& reader, std::uint32_t)
    {
        Vesk::Core::AchievementRecordData record;
        record.id = reader.ReadString();
        record.isReported = reader.ReadBool();
        record.reportSuccessed = reader.ReadBool();
        record.counter = reader.ReadInt32();
        return record;
    }
};
