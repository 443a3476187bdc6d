#pragma once

#include "economy/data/LevelTables.h"
#include "garage/areas/StaffArea.h"

namespace Garage::DispatcherArea {

// The dispatcher desk: hires and trains the dispatchers of the idle game.
class ModelDispatcherArea final : public Areas::StaffArea<::Core::LevelLoader::DispatcherLevel> {
protected:
    Model* FindModel() const override;
    std::string OwnerName() const override;
};

}  // namespace Garage::DispatcherArea
