#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "engine/ads/AdSimulator.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class ComponentFactory;

std::span<const std::pair<std::string_view, AdKind>> FieldEnumNames(AdKind);

// A control that asks the advert network for one advert when clicked: for sandboxes and tools
// (the game asks through its advert service). It remembers the last result code it got.
class AdRequestButton final : public Component, public PointerClickHandler {
public:
    AdKind kind = AdKind::Rewarded;

    void OnPointerClick(const PointerEventData& data) override;
    const std::string& LastResult() const { return _lastResult; }

private:
    std::string _lastResult;
};

// Registers AdRequestButton (field: kind — "Interstitial", "Rewarded", "Hidden", "BigNative",
// "Banner", "FloatingIcon", "MutualPush").
void RegisterAdsComponents(ComponentFactory& factory);

}  // namespace engine
