#include "city/recharge/ModelRechargeOffer.h"

#include "economy/Messages.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"

namespace City::RechargeOffer {

ModelRechargeOffer::ModelRechargeOffer() {
    _properties.Add("Visible", Visible);
    _properties.Add("LabelMessage", LabelMessage);
    _properties.Add("LabelCost", LabelCost);
}

// The registration is not released: the slot reads empty by itself once this component is gone.
void ModelRechargeOffer::OnAlive() {
    KelCommon::Core::ObservableService<IRechargeOffer>::Register(this);
}

void ModelRechargeOffer::Show(KelCommon::Core::ISignalHandler<RechargeOfferCallback>& context,
                              const RechargeOfferArgs& args) {
    _args = args;
    _context = &context;
    auto* tracked = dynamic_cast<engine::Trackable*>(&context);
    _contextTracked = tracked != nullptr;
    _contextAlive = engine::WeakRef<engine::Trackable>::To(tracked);
    ++_offer;
    Visible.SetValue(true);
    LabelMessage.SetValue(args.message);
    LabelCost.SetValue(std::to_string(args.cost));
}

void ModelRechargeOffer::Hide() {
    Visible.SetValue(false);
}

void ModelRechargeOffer::Signal(const std::string& signal) {
    engine::Log::Info(signal);
    if (!Visible.Value()) return;
    if (signal == "rewarded") {
        const int offer = _offer;
        auto self = engine::WeakRef<ModelRechargeOffer>::To(this);
        // The advert may end after this offer, or this whole interface, is gone.
        _ads.Try([&](AdSystem::IAdSystem& ads) {
            ads.ShowRewarded([self, offer] {
                ModelRechargeOffer* model = self.Get();
                if (model && model->_offer == offer) model->RewardedCallback();
            });
        });
    } else if (signal == "accept") {
        Pay();
    } else if (signal == "dismiss") {
        Answer(RechargeOfferCallback::Dismiss);
    }
}

void ModelRechargeOffer::Pay() {
    bool paid = false;
    // Without a balance there is nothing to pay with; the warning says so, not a toast about coins.
    if (!_balance.Try(
            [&](KelCommon::Utils::Balance::IBalance& balance) { paid = balance.TryPay(_args.cost); }))
        return;
    if (!paid) {
        engine::PlayEffect(GetWorld(), "refuse");
        if (auto* toast = _toast.Instance()) toast->Show(std::string(Core::Messages::kNotEnoughCoins), -1.0f);
        return;
    }
    Accept();
}

void ModelRechargeOffer::RewardedCallback() {
    // A reward for an offer that has been answered since (paid in coins meanwhile) refills nothing.
    if (!Visible.Value()) {
        engine::Log::Info("Recharge offer closed before the reward came: nothing refilled");
        return;
    }
    Accept();
}

void ModelRechargeOffer::Accept() {
    _vehicle.Try([](Core::Garage::IGarage& garage) {
        garage.RefillGas();
        garage.RefillHealth();
    });
    Answer(RechargeOfferCallback::Accept);
}

void ModelRechargeOffer::Answer(RechargeOfferCallback answer) {
    if (!_context || (_contextTracked && !_contextAlive)) return;
    _context->Signal(answer);
}

}  // namespace City::RechargeOffer
