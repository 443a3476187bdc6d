#pragma once

#include "core/interfaces/ISoundSystem.h"
#include "core/observable/ObservableData.h"
#include "core/observable/PropertyTable.h"
#include "engine/scene/Component.h"

namespace Core::Audio {

// Which music the scene plays: a flag that scene binders follow. Nothing in the game changes it.
class ModelMusic final : public engine::Component, public ISoundSystem {
public:
    ModelMusic();

    KelCommon::Core::ObservableData<bool> Phonk() const override { return _phonk; }
    const KelCommon::Core::PropertyTable& Properties() const override { return _properties; }

protected:
    void OnAlive() override;

private:
    KelCommon::Core::ObservableData<bool> _phonk{false};
    KelCommon::Core::PropertyTable _properties;
};

}  // namespace Core::Audio
