#pragma once

#include <string>

#include "core/interfaces/IAdSystem.h"
#include "core/interfaces/IBalance.h"
#include "core/interfaces/IGarage.h"
#include "core/interfaces/IRechargeOffer.h"
#include "core/interfaces/IToast.h"
#include "core/interfaces/RechargeOfferArgs.h"
#include "core/observable/ObservableData.h"
#include "core/observable/PropertyTable.h"
#include "core/registry/IModel.h"
#include "core/registry/ISignalHandler.h"
#include "core/registry/ObservableService.h"
#include "core/signals/CommandSet.h"
#include "engine/base/Trackable.h"
#include "engine/scene/Component.h"

namespace City::RechargeOffer {

// The commands its buttons send.
inline constexpr KelCommon::Core::CommandSet kRechargeOfferCommands{"ModelRechargeOffer", "rewarded",
                                                                    "accept", "dismiss"};

// The recharge popup of the city: the car is empty or broken, and the player pays the price in
// coins, watches a rewarded advert, or gives up. Paying or watching refills the car before the
// answer goes to whoever opened the offer (the city's offer state). Its buttons send "accept",
// "rewarded" and "dismiss". A button pressed while the offer is closed (as it fades out, say)
// does nothing, so a double tap never pays twice.
class ModelRechargeOffer final : public engine::Component,
                                 public IRechargeOffer,
                                 public virtual KelCommon::Core::IModel,
                                 public virtual KelCommon::Core::ISignalHandler<std::string> {
public:
    using KelCommon::Core::IModel::Signal;

    ModelRechargeOffer();

    KelCommon::Core::ObservableData<bool> Visible{false};
    KelCommon::Core::ObservableData<std::string> LabelMessage{std::string()};
    KelCommon::Core::ObservableData<std::string> LabelCost{std::string()};

    void Show(KelCommon::Core::ISignalHandler<RechargeOfferCallback>& context,
              const RechargeOfferArgs& args) override;
    void Hide() override;
    void Signal(const std::string& signal) override;
    const KelCommon::Core::CommandSet* Commands() const override { return &kRechargeOfferCommands; }
    // The rewarded advert was watched to its end.
    void RewardedCallback();

    // The arguments of the open offer, or of the last one once it is closed.
    const RechargeOfferArgs& Args() const { return _args; }
    const KelCommon::Core::PropertyTable& Properties() const override { return _properties; }

protected:
    void OnAlive() override;

private:
    void Accept();
    void Pay();
    void Answer(RechargeOfferCallback answer);

    KelCommon::Core::ObservableService<AdSystem::IAdSystem> _ads;
    KelCommon::Core::ObservableService<Core::Garage::IGarage> _vehicle;
    KelCommon::Core::ObservableService<KelCommon::Utils::Balance::IBalance> _balance;
    KelCommon::Core::ObservableService<Toast::IToast> _toast;
    RechargeOfferArgs _args;
    // Who hears the answer. Game states are Trackable: one that has gone since is not answered.
    KelCommon::Core::ISignalHandler<RechargeOfferCallback>* _context = nullptr;
    engine::WeakRef<engine::Trackable> _contextAlive;
    bool _contextTracked = false;
    // Counts offers, so that a reward that arrives for an earlier offer is not paid into this one.
    int _offer = 0;
    KelCommon::Core::PropertyTable _properties;
};

}  // namespace City::RechargeOffer
