#pragma once

#include "economy/data/LevelTables.h"
#include "garage/areas/StaffArea.h"

namespace Garage::DriverArea {

// The driver desk: hires and trains the taxi drivers of the idle game.
class ModelDriverArea final : public Areas::StaffArea<::Core::LevelLoader::DriverLevel> {
protected:
    Model* FindModel() const override;
    std::string OwnerName() const override;
};

}  // namespace Garage::DriverArea
