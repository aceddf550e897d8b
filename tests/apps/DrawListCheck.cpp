// Checks the draw lists written beside screenshots (kaldrun --draw-lists): in each, every
// screen text that is a number must be drawn at 20 px or more, inside the window, and
// over no other screen text. Texts clipped away entirely, or wholly under an opaque panel
// drawn after them, are not seen and not checked.
//
//   kaldrun_draw_list_check NAME.drawlist.json...

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr float MIN_NUMBER_PX = 20.0f;
// A size scaled to the screen and back comes out a hair off (19.999996 for 20).
constexpr float PX_ROUNDING = 0.01f;
// Boxes this close are taken for touching, not overlapping (glyph boxes round to pixels).
constexpr float TOLERANCE = 1.0f;

struct Box
{
    float Left = 0.0f;
    float Bottom = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;
};

struct Text
{
    std::string String;
    float Px = 0.0f;
    Box Seen;
};

// A number label: digits with only the marks that go with counts (30/30, +2, 15%, x3).
bool IsNumber(const std::string& text)
{
    bool digit = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (std::string_view(" /+-%x.:,()").find(c) == std::string_view::npos) {
            return false;
        }
    }
    return digit;
}

std::optional<Box> Intersect(const Box& a, const Box& b)
{
    const Box box{std::max(a.Left, b.Left), std::max(a.Bottom, b.Bottom), std::min(a.Right, b.Right),
                  std::min(a.Top, b.Top)};
    if (box.Right - box.Left <= TOLERANCE || box.Top - box.Bottom <= TOLERANCE) {
        return std::nullopt;
    }
    return box;
}

std::string Describe(const Text& text)
{
    return "\"" + text.String + "\" (" + std::to_string(static_cast<int>(text.Px + PX_ROUNDING)) + " px at " +
           std::to_string(static_cast<int>(text.Seen.Left)) + "," + std::to_string(static_cast<int>(text.Seen.Top)) +
           ")";
}

// A box cut to the entry's clip, if it has one; nothing when clipped away.
std::optional<Box> Clipped(const Box& box, const nlohmann::json& entry)
{
    if (!entry.contains("clip")) {
        return box;
    }
    const auto& clip = entry.at("clip");
    const float x = clip.at(0).get<float>();
    const float y = clip.at(1).get<float>();
    return Intersect(box, {x, y, x + clip.at(2).get<float>(), y + clip.at(3).get<float>()});
}

bool Contains(const Box& outer, const Box& inner)
{
    return inner.Left >= outer.Left - TOLERANCE && inner.Right <= outer.Right + TOLERANCE &&
           inner.Bottom >= outer.Bottom - TOLERANCE && inner.Top <= outer.Top + TOLERANCE;
}

// The opaque panels, each with the number of texts drawn before it (which it may hide).
std::vector<std::pair<Box, std::size_t>> Covers(const nlohmann::json& list)
{
    std::vector<std::pair<Box, std::size_t>> covers;
    if (!list.contains("covers")) {
        return covers;
    }
    for (const nlohmann::json& entry : list.at("covers")) {
        const float left = entry.at("left").get<float>();
        const float bottom = entry.at("bottom").get<float>();
        const auto seen = Clipped(
            {left, bottom, left + entry.at("width").get<float>(), bottom + entry.at("height").get<float>()}, entry);
        if (seen) {
            covers.emplace_back(*seen, entry.at("over").get<std::size_t>());
        }
    }
    return covers;
}

// The screen texts as seen: each box cut to its clip; wholly clipped, blank ones and those
// under a panel drawn after them left out.
std::vector<Text> SeenTexts(const nlohmann::json& list)
{
    const auto covers = Covers(list);
    std::vector<Text> texts;
    const nlohmann::json& entries = list.at("texts");
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const nlohmann::json& entry = entries[index];
        const std::string string = entry.at("text").get<std::string>();
        if (entry.at("space") != "screen" || string.find_first_not_of(' ') == std::string::npos) {
            continue;
        }
        const float left = entry.at("left").get<float>();
        const float top = entry.at("top").get<float>();
        const auto seen =
            Clipped({left, top - entry.at("height").get<float>(), left + entry.at("width").get<float>(), top}, entry);
        const bool hidden = seen && std::any_of(covers.begin(), covers.end(), [&](const auto& cover) {
                                return index < cover.second && Contains(cover.first, *seen);
                            });
        if (seen && !hidden) {
            texts.push_back({string, entry.at("px").get<float>(), *seen});
        }
    }
    return texts;
}

// The faults of one list, one line each.
std::vector<std::string> Check(const nlohmann::json& list)
{
    const float width = list.at("width").get<float>();
    const float height = list.at("height").get<float>();
    const std::vector<Text> texts = SeenTexts(list);
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Text& text = texts[i];
        if (!IsNumber(text.String)) {
            continue;
        }
        if (text.Px < MIN_NUMBER_PX - PX_ROUNDING) {
            faults.push_back(Describe(text) + " is under 20 px");
        }
        const Box& box = text.Seen;
        if (box.Left < -TOLERANCE || box.Bottom < -TOLERANCE || box.Right > width + TOLERANCE ||
            box.Top > height + TOLERANCE) {
            faults.push_back(Describe(text) + " is not wholly inside the window");
        }
        for (std::size_t j = 0; j < texts.size(); ++j) {
            if (j != i && Intersect(box, texts[j].Seen)) {
                faults.push_back(Describe(text) + " overlaps " + Describe(texts[j]));
            }
        }
    }
    return faults;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: kaldrun_draw_list_check NAME.drawlist.json...\n");
        return 2;
    }
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        const nlohmann::json list = nlohmann::json::parse(file, nullptr, false);
        std::vector<std::string> faults;
        try {
            faults = list.is_discarded() ? std::vector<std::string>{"cannot be read as a draw list"} : Check(list);
        } catch (const nlohmann::json::exception& error) {
            faults = {std::string("is not a draw list: ") + error.what()};
        }
        for (const std::string& fault : faults) {
            std::fprintf(stderr, "%s: %s\n", argv[i], fault.c_str());
        }
        failed += faults.empty() ? 0 : 1;
    }
    if (failed > 0) {
        std::fprintf(stderr, "%d of %d draw lists have unreadable numbers\n", failed, argc - 1);
        return 1;
    }
    std::printf("Draw lists are sound: %d checked\n", argc - 1);
    return 0;
}
