#pragma once

#include <cstdint>

#include "core/interfaces/IRating.h"
#include "core/observable/PropertyTable.h"
#include "engine/base/Trackable.h"

namespace Core::Rating {

// The rating of the current level, saved under "Rating", with its share of the level's target and
// the level-complete flag ("LevelComplete"). Reaching the target sends "dialog_win" to the game
// model once per level.
class ModelRating final : public IRating, public engine::Trackable {
public:
    ModelRating();

    KelCommon::Core::ObservableData<int32_t> Rating() const override { return _rating; }
    KelCommon::Core::ObservableData<float> Progress() const override { return _progress; }
    KelCommon::Core::ObservableData<bool> LevelComplete() const override { return _levelComplete; }
    // Takes the level's target, clears the flag and checks the rating against the new target.
    void Init(const LevelLoader::LevelEntry& level) override;
    // Adds a signed delta; the rating never goes below 0 and stops at the largest int instead of
    // wrapping. The smallest int always resets it to 0.
    void Update(int32_t delta) override;

    float Target() const { return _target; }
    const KelCommon::Core::PropertyTable& Properties() const override { return _properties; }

private:
    void CheckProgress(int32_t rating);

    float _target = 100.0f;
    KelCommon::Core::ObservableData<int32_t> _rating{0};
    KelCommon::Core::ObservableData<float> _progress{0.0f};
    KelCommon::Core::ObservableData<bool> _levelComplete{false};
    KelCommon::Core::PropertyTable _properties;
};

}  // namespace Core::Rating
