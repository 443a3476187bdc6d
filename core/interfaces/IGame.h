#pragma once

#include <cstdint>

#include "core/observable/ObservableData.h"
#include "core/registry/IModel.h"
#include "core/signals/CommandSet.h"
#include "core/text/TypeNames.h"

namespace Core::Game {

// The string commands the game model acts on, from the screens' buttons and keys and the garage
// model; each state acts on those that concern it.
inline constexpr KelCommon::Core::CommandSet kGameCommands{
    "the game", "dialog_win", "gas_empty", "car_broken", "pause", "resume", "garage", "sound"};

// The game model: receives the game's signals and holds the current level.
class IGame : public virtual KelCommon::Core::IModel {
public:
    virtual KelCommon::Core::ObservableData<int32_t> CurLevel() const = 0;
};
KEL_TYPE_NAME(IGame, "Core.Game.IGame")

}  // namespace Core::Game
