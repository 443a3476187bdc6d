#pragma once

#include <cstdint>

#include "core/observable/ObservableData.h"
#include "core/registry/IModel.h"
#include "core/text/TypeNames.h"

namespace Core::Game {

// The game model: receives the game's signals and holds the current level.
class IGame : public virtual KelCommon::Core::IModel {
public:
    virtual KelCommon::Core::ObservableData<int32_t> CurLevel() const = 0;
};
KEL_TYPE_NAME(IGame, "Core.Game.IGame")

}  // namespace Core::Game
