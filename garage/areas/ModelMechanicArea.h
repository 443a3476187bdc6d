#pragma once

#include "economy/data/LevelTables.h"
#include "garage/areas/StaffArea.h"

namespace Garage::MechanicArea {

// The mechanic bay: hires and trains the garage's mechanics.
class ModelMechanicArea final : public Areas::StaffArea<::Core::LevelLoader::MechanicLevel> {
protected:
    Model* FindModel() const override;
    std::string OwnerName() const override;
};

}  // namespace Garage::MechanicArea
