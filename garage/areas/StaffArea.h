#pragma once

#include <cstdint>
#include <string>

#include "core/observable/ObservableData.h"
#include "core/observable/PropertyTable.h"
#include "core/observable/Subscriptions.h"
#include "core/registry/IModel.h"
#include "core/registry/ISignalHandler.h"
#include "economy/idle/StaffModel.h"
#include "engine/base/Trackable.h"
#include "engine/scene/Component.h"
#include "garage/trigger/TriggerGarageInfo.h"

namespace Garage::Areas {

// A desk where the player hires and trains one kind of worker by walking: stepping into the
// upgrade zone buys the next level, stepping into the hire zone one more worker. When the purchase
// fails the zone's offer window opens, whose buttons ask for the same thing for a rewarded advert
// ("rewarded_upgrade", "rewarded_hire") or close it ("rewarded_dismiss"); leaving the zone closes
// it too. The desk is the host model of the trigger zones, buttons and labels placed under it.
template <typename Record>
class StaffArea : public engine::Component,
                  public virtual KelCommon::Core::IModel,
                  public virtual KelCommon::Core::ISignalHandler<std::string> {
public:
    using Model = ::Core::IdleGame::StaffModel<Record>;
    template <typename T>
    using Observable = KelCommon::Core::ObservableData<T>;
    using KelCommon::Core::IModel::Signal;

    StaffArea();

    Observable<TriggerGarageInfo> TriggerUpgrade{TriggerGarageInfo()};
    Observable<TriggerGarageInfo> TriggerHire{TriggerGarageInfo()};
    Observable<bool> Visible{false};
    Observable<bool> BtnHireVisible{false};
    Observable<bool> BtnUpgradeVisible{false};
    Observable<bool> TriggerHireVisible{false};
    Observable<bool> TriggerUpgradeVisible{false};
    Observable<bool> WindowHireVisible{false};
    Observable<bool> WindowUpgradeVisible{false};
    Observable<std::string> Message{std::string()};
    Observable<std::string> LevelLabel{std::string()};
    Observable<std::string> HireLabel{std::string()};
    Observable<std::string> UpgradeLabel{std::string()};
    Observable<std::string> HireCost{std::string()};
    Observable<std::string> UpgradeCost{std::string()};
    Observable<std::string> IncomeLabel{std::string()};

    // The worker model this desk sells, taken from the registry on the first frame.
    engine::WeakRef<Model> modelArea;

    void Signal(const std::string& signal) override;
    const KelCommon::Core::PropertyTable& Properties() const override { return _properties; }

    // Rebuilds zones, prices and income from the model.
    void Refresh();

protected:
    // The model from its registered owner, or null when the owner is not registered.
    virtual Model* FindModel() const = 0;
    // The owner's registry name, for the error line when it is missing.
    virtual std::string OwnerName() const = 0;

    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    using Purchase = bool (Model::*)();

    // One zone's report: the player stepping in buys at once; a failed purchase opens the zone's
    // window, and an empty report (the zone was left) or another body closes it.
    void OnZone(const TriggerGarageInfo& info, int32_t Record::*price, Purchase buy,
                const Observable<bool>& window);
    void Listen(const Observable<TriggerGarageInfo>& zone, int32_t Record::*price, Purchase buy,
                Observable<bool> window);

    void FollowModel(const Model& model);

    KelCommon::Core::PropertyTable _properties;
    KelCommon::Core::Subscriptions _following;
};

}  // namespace Garage::Areas
