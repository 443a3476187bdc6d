#include "economy/rating/ModelRating.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/interfaces/IGame.h"
#include "core/registry/ObservableService.h"
#include "economy/data/LevelEntry.h"
#include "engine/audio/AudioSystem.h"

namespace Core::Rating {

ModelRating::ModelRating() {
    // The order matters: loading the stored rating runs the check against the default target
    // (no game model exists yet, so nothing is sent), then the stored flag replaces what it set.
    _rating.Listeners().Add([this](const int32_t& rating) { CheckProgress(rating); });
    _rating.ConnectPref("Rating", 0);
    if (_rating.Value() < 0) _rating.SetValue(0);  // a damaged save: the rating is never negative
    _levelComplete.ConnectPref("LevelComplete", false);
    _properties.Add("Rating", _rating);
    _properties.Add("Progress", _progress);
    _properties.Add("LevelComplete", _levelComplete);
}

void ModelRating::Init(const LevelLoader::LevelEntry& level) {
    _target = level.ratingTarget;
    _levelComplete.SetValue(false);
    _rating.Touch();
}

void ModelRating::Update(int32_t delta) {
    const int64_t sum = int64_t{_rating.Value()} + delta;
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    _rating.SetValue(static_cast<int32_t>(sum < 0 ? 0 : (sum > kMax ? kMax : sum)));
}

void ModelRating::CheckProgress(int32_t rating) {
    // fmin takes the number over a NaN, so rating 0 with target 0 counts as done.
    _progress.SetValue(std::fmin(static_cast<float>(rating) / _target, 1.0f));
    if (_progress.Value() < 1.0f) return;
    if (_levelComplete.Value()) return;
    _levelComplete.SetValue(true);
    engine::PlayEffect("level_complete");
    if (auto* game = KelCommon::Core::ObservableService<Game::IGame>::Instance())
        game->Signal(std::string("dialog_win"));
}

}  // namespace Core::Rating
