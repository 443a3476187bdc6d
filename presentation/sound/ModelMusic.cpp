/*
 * Publishes one flag in two ways: as the property "Phonk" and through the registered ISoundSystem
 * service.
 */
#include "presentation/sound/ModelMusic.h"

#include "core/registry/ObservableService.h"

namespace Core::Audio {

ModelMusic::ModelMusic() {
    _properties.Add("Phonk", _phonk);
}

void ModelMusic::OnAlive() {
    KelCommon::Core::ObservableService<ISoundSystem>::Register(this);
}

}  // namespace Core::Audio
