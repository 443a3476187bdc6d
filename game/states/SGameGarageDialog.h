#pragma once

#include "core/interfaces/IAdSystem.h"
#include "core/interfaces/IBalance.h"
#include "core/interfaces/ILevelLoader.h"
#include "core/interfaces/IPickSystem.h"
#include "core/interfaces/IPopup.h"
#include "core/registry/ISignalHandler.h"
#include "core/registry/ObservableService.h"
#include "game/ModelGame.h"

namespace Core::Game {

// The car reached the city's garage zone: a popup offers to go into the garage. Declining pays
// the repair cost when it can and puts the car back at its start.
class SGameGarageDialog final : public GameFsm::State,
                                public virtual KelCommon::Core::ISignalHandler<UI::PopupResponse> {
public:
    void Enter() override;
    void Exit() override;
    void Signal(const UI::PopupResponse& response) override;

    const LevelLoader::LevelEntry& LevelData() const;

private:
    KelCommon::Core::ObservableService<AdSystem::IAdSystem> _ads;
    KelCommon::Core::ObservableService<City::CustomerSystem::IPickSystem> _pickSystem;
    KelCommon::Core::ObservableService<UI::IPopup> _popup;
    KelCommon::Core::ObservableService<KelCommon::Utils::Balance::IBalance> _balance;
    KelCommon::Core::ObservableService<LevelLoader::ILevelLoader> _level;
};

}  // namespace Core::Game
