#pragma once

#include "core/interfaces/IAdSystem.h"
#include "core/interfaces/IPickSystem.h"
#include "core/interfaces/IRechargeOffer.h"
#include "core/interfaces/RechargeOfferArgs.h"
#include "core/registry/ISignalHandler.h"
#include "core/registry/ObservableService.h"
#include "game/ModelGame.h"

namespace Core::Game {

// The car is empty or broken: the recharge offer is open. The offer answers this state directly;
// accepting goes on driving where the car stopped, dismissing ends the drive in the garage.
class SGameCityRechargeOffer final
    : public GameFsm::StateWith<City::RechargeOffer::RechargeOfferArgs>,
      public virtual KelCommon::Core::ISignalHandler<City::RechargeOffer::RechargeOfferCallback> {
public:
    void Enter(const City::RechargeOffer::RechargeOfferArgs& args) override;
    void Exit() override;
    void Signal(const City::RechargeOffer::RechargeOfferCallback& answer) override;

private:
    KelCommon::Core::ObservableService<AdSystem::IAdSystem> _ads;
    KelCommon::Core::ObservableService<City::CustomerSystem::IPickSystem> _pickSystem;
    KelCommon::Core::ObservableService<City::RechargeOffer::IRechargeOffer> _recharge;
};

}  // namespace Core::Game
