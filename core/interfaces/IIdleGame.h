#pragma once

#include "core/registry/IModel.h"
#include "core/text/TypeNames.h"

namespace Core::LevelLoader {
struct LevelEntry;
}

namespace Core::IdleGame {

class ModelCashier;
class ModelDriver;
class ModelDispatcher;

// The staff economy: the cashier and the two kinds of earning staff.
class IIdleGame : public virtual KelCommon::Core::IModel {
public:
    virtual ModelCashier& Cashier() = 0;
    virtual ModelDriver& Driver() = 0;
    virtual ModelDispatcher& Dispatcher() = 0;
    virtual void Init(const LevelLoader::LevelEntry& data) = 0;
};
KEL_TYPE_NAME(IIdleGame, "Core.IdleGame.IIdleGame")

}  // namespace Core::IdleGame
