/*
 * Fills a hover box from the text of the element it belongs to. Pointer entry runs ShowTooltip,
 * which checks that the source text holds a known term, rebuilds the label and only then activates
 * the box; pointer exit and disabling both hide it. The label text comes from CompositeText, which
 * searches for terms inside the source, and from SingleText when that gives none. Both read the
 * paired detection and replacement lists of the data source by index and pass the replacement
 * through VeskLocalizeManager, so a change of locale only needs UpdateLocalizeText again.
 */
#include "game/UI/Tooltip/TooltipUI.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

#include <algorithm>
#include <vector>

namespace Vesk::UI {
namespace {

// One found term. Hits are gathered term by term, so each carries its offset in the source for
// sorting and its term for dropping repeats.
struct TermHit
{
    std::size_t Position = 0;
    std::string Text;
    std::string Term;
};

} // namespace

void TooltipUI::ShowTooltip()
{
    engine::GameObject* tooltip = tooltipObject.Get();
    if (tooltip == nullptr) {
        return;
    }
    // With detection off the box opens with whatever text the label already has. With detection
    // on, a source without a known term closes the box instead.
    if (enableDetectAndReplaceText && !SourceHasTerm()) {
        tooltip->SetActive(false);
        return;
    }
    UpdateLocalizeText();
    tooltip->SetActive(true);
}

void TooltipUI::HideTooltip()
{
    if (engine::GameObject* tooltip = tooltipObject.Get()) {
        tooltip->SetActive(false);
    }
}

// Leaves the label as it is when detection is off, a reference is missing or neither lookup finds
// an explanation. The guard also protects CompositeText and SingleText, which use the source and
// the data without checking them.
void TooltipUI::UpdateLocalizeText()
{
    engine::ui::Text* label = tooltipText.Get();
    if (!enableDetectAndReplaceText || label == nullptr || !sourceText || !tooltipDataSource) {
        return;
    }
    std::optional<std::string> text = CompositeText();
    if (!text) {
        text = SingleText();
    }
    if (text) {
        label->SetText(std::move(*text));
    }
}

void TooltipUI::OnLocalizationChange()
{
    LocalizeUpdater::OnLocalizationChange();
    UpdateLocalizeText();
}

void TooltipUI::OnPointerEnter(engine::ui::PointerEventData&)
{
    ShowTooltip();
}

void TooltipUI::OnPointerExit(engine::ui::PointerEventData&)
{
    HideTooltip();
}

void TooltipUI::OnDisable()
{
    LocalizeUpdater::OnDisable();
    HideTooltip();
}

bool TooltipUI::SourceHasTerm() const
{
    if (!sourceText || !tooltipText || !tooltipDataSource) {
        return false;
    }
    const std::string& source = sourceText->GetText();
    return std::ranges::any_of(tooltipDataSource->detectionTexts, [&](const std::string& term) {
        // An empty term would match at offset 0 of every string, so it must not count as found.
        return !term.empty() && source.find(term) != std::string::npos;
    });
}

// For the source "Burn, Stun, Burn" and the terms Stun and Burn, the hits are Stun at 6 and Burn
// at 0, and sorting puts Burn first. With allowDuplicates on, Burn at 12 is added as a third hit.
std::optional<std::string> TooltipUI::CompositeText() const
{
    const std::string& source = sourceText->GetText();
    const TooltipData& data = *tooltipDataSource;
    // The lists are paired by index, so unequal lengths make the pairing unusable and leave the
    // lookup to SingleText.
    if (data.detectionTexts.empty() || data.detectionTexts.size() != data.replacementTexts.size()) {
        return std::nullopt;
    }
    std::vector<TermHit> hits;
    for (std::size_t i = 0; i < data.detectionTexts.size(); ++i) {
        const std::string& term = data.detectionTexts[i];
        if (term.empty()) {
            continue;
        }
        // The next search starts after the whole match, so hits of one term never overlap.
        for (std::size_t at = source.find(term); at != std::string::npos;
             at = source.find(term, at + term.size())) {
            hits.push_back({at, VeskLocalizeManager::Localize(data.replacementTexts[i]), term});
            if (!allowDuplicates) {
                break;
            }
        }
    }
    if (hits.empty()) {
        return std::nullopt;
    }
    const auto byPosition = [](const TermHit& a, const TermHit& b) { return a.Position < b.Position; };
    // A stable sort keeps list order for terms that start at the same offset. This flag decides
    // the order only when duplicates are allowed, because the branch below sorts in any case.
    if (preserveOrderInSource) {
        std::ranges::stable_sort(hits, byPosition);
    }
    if (!allowDuplicates) {
        // A term listed twice still explains once, and the explanations follow the source.
        std::vector<TermHit> kept;
        for (TermHit& hit : hits) {
            if (std::ranges::none_of(kept, [&](const TermHit& k) { return k.Term == hit.Term; })) {
                kept.push_back(std::move(hit));
            }
        }
        std::ranges::stable_sort(kept, byPosition);
        hits = std::move(kept);
    }
    std::string joined;
    for (std::size_t i = 0; i < hits.size(); ++i) {
        joined += (i == 0 ? "" : joinSeparator) + hits[i].Text;
    }
    return joined;
}

std::optional<std::string> TooltipUI::SingleText() const
{
    std::string source = sourceText->GetText();
    // Text before the first tag is cut: "Burn <b>Stun</b>" is looked up as "<b>Stun</b>", so the
    // term must be listed with its tags. Without a tag the whole text must equal a term.
    if (const std::size_t tag = source.find('<'); tag != std::string::npos && tag > 0) {
        source.erase(0, tag);
    }
    const TooltipData& data = *tooltipDataSource;
    const auto found = std::ranges::find(data.detectionTexts, source);
    const auto index = static_cast<std::size_t>(found - data.detectionTexts.begin());
    if (found == data.detectionTexts.end() || index >= data.replacementTexts.size()) {
        return std::nullopt;
    }
    return VeskLocalizeManager::Localize(data.replacementTexts[index]);
}

} // namespace Vesk::UI
