/*
 * Implements the desk shared by drivers, dispatchers and mechanics, with the level record as the
 * template parameter. On the first frame the subclass supplies the model, then the desk subscribes
 * to its two zones and to the model's level and count. Zones and signals make purchases on the
 * model, and its changes come back through the subscription, which closes the offer windows and
 * refreshes the displays.
 */
#include "garage/areas/StaffArea.h"

#include "economy/data/LevelTables.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "garage/areas/AreaTexts.h"
#include "garage/areas/AreaZone.h"

namespace Garage::Areas {

template <typename Record>
StaffArea<Record>::StaffArea() {
    _properties.Add("TriggerUpgrade", TriggerUpgrade);
    _properties.Add("TriggerHire", TriggerHire);
    _properties.Add("Visible", Visible);
    _properties.Add("BtnHireVisible", BtnHireVisible);
    _properties.Add("BtnUpgradeVisible", BtnUpgradeVisible);
    _properties.Add("TriggerHireVisible", TriggerHireVisible);
    _properties.Add("TriggerUpgradeVisible", TriggerUpgradeVisible);
    _properties.Add("WindowHireVisible", WindowHireVisible);
    _properties.Add("WindowUpgradeVisible", WindowUpgradeVisible);
    _properties.Add("Message", Message);
    _properties.Add("LevelLabel", LevelLabel);
    _properties.Add("HireLabel", HireLabel);
    _properties.Add("UpgradeLabel", UpgradeLabel);
    _properties.Add("HireCost", HireCost);
    _properties.Add("UpgradeCost", UpgradeCost);
    _properties.Add("IncomeLabel", IncomeLabel);
}

template <typename Record>
void StaffArea<Record>::OnFirstFrame() {
    // FindModel is pure virtual, so it can be asked only after construction; a call from the
    // constructor would not reach the subclass.
    modelArea = engine::WeakRef<Model>::To(FindModel());
    if (!modelArea) {
        engine::Log::Error(GetObject().Path() + ": no " + OwnerName() +
                           " is registered, so this station sells nothing");
        return;
    }
    // Each zone is tied to its own price field, purchase method and window, which lets one OnZone
    // serve both.
    Listen(TriggerUpgrade, &Record::upgradeCost, &Model::Upgrade, WindowUpgradeVisible);
    Listen(TriggerHire, &Record::hireCost, &Model::Hire, WindowHireVisible);
    FollowModel(*modelArea.Get());
    Refresh();
}

// A purchase made anywhere (this desk's pads, the office panel, a rewarded advert that pays out
// later) moves the model: the desk's prices and income follow it, and an offer window still open
// for what was just bought closes.
template <typename Record>
void StaffArea<Record>::FollowModel(const Model& model) {
    // Clearing first means that a repeated call replaces the subscriptions instead of doubling
    // them.
    _following.Clear();
    // The new value is ignored because Refresh reads the model itself, so one handler fits both
    // level and count. Either change closes both windows: a hire also ends an open upgrade offer.
    const auto changed = [self = engine::WeakRef<StaffArea>::To(this)](const int32_t&) {
        StaffArea* area = self.Get();
        if (!area) return;
        area->WindowUpgradeVisible.SetValue(false);
        area->WindowHireVisible.SetValue(false);
        area->Refresh();
    };
    _following.Add<int32_t>(model.Level(), changed);
    _following.Add<int32_t>(model.Count(), changed);
}

template <typename Record>
void StaffArea<Record>::OnDestroyed() {
    // The model belongs to its owner and can outlive this desk, so the desk drops its
    // subscriptions when it goes.
    _following.Clear();
}

// Price and purchase are pointers to members, so nothing is read here; each report applies them to
// the model's state at that moment.
template <typename Record>
void StaffArea<Record>::Listen(const Observable<TriggerGarageInfo>& zone, int32_t Record::*price,
                               Purchase buy, Observable<bool> window) {
    // The zone component may still write while this desk is being torn down with the scene.
    zone.Listeners().Add(
        [self = engine::WeakRef<StaffArea>::To(this), price, buy, window](const TriggerGarageInfo& info) {
            if (StaffArea* area = self.Get()) area->OnZone(info, price, buy, window);
        });
}

template <typename Record>
void StaffArea<Record>::OnZone(const TriggerGarageInfo& info, int32_t Record::*price, Purchase buy,
                               const Observable<bool>& window) {
    Model* model = modelArea.Get();
    bool open = false;
    if (model && IsPlayerEntry(info)) {
        const Record* record = model->LevelInfo();
        // The price must be read before the purchase, which can move the model to another record.
        // If the current record asks 50 and the next 80, the flight shows 50.
        const int32_t paid = record ? record->*price : 0;
        if ((model->*buy)()) {
            FlyCoinsToStation(EntrantTransform(info), info.transformTarget, paid);
            Refresh();
            // The window is left alone here, because a purchase that moves the level or count has
            // already closed it through FollowModel.
            return;
        }
        open = true;
    }
    // True only after the player's own purchase failed; an empty report, another body or a lost
    // model gives false.
    window.SetValue(open);
}

template <typename Record>
void StaffArea<Record>::Signal(const std::string& signal) {
    Model* model = modelArea.Get();
    if (!model) return;
    if (signal == "hire") {
        model->Hire();
    } else if (signal == "upgrade") {
        model->Upgrade();
    } else if (signal == "rewarded_upgrade") {
        // An advert may pay out later, in which case the Refresh below still shows the old state
        // and FollowModel brings the new one.
        model->RwUpgrade();
    } else if (signal == "rewarded_hire") {
        model->RwHire();
    } else if (signal == "rewarded_dismiss") {
        WindowUpgradeVisible.SetValue(false);
        WindowHireVisible.SetValue(false);
    } else {
        // An unknown signal changes nothing, so the refresh is skipped.
        return;
    }
    Refresh();
}

template <typename Record>
void StaffArea<Record>::Refresh() {
    const Model* model = modelArea.Get();
    if (!model) return;
    // A level outside the table (a damaged save) offers nothing rather than reading past its end.
    const Record* record = model->LevelInfo();
    const int32_t level = model->Level().Value();
    // The limit comes from the current level's record: with a countLimit of 3, two workers still
    // show the zone and three hide it. A new level can therefore open hiring again.
    TriggerHireVisible.SetValue(record && model->Count().Value() < record->countLimit);
    TriggerUpgradeVisible.SetValue(record && level < model->MaxLevel());
    HireCost.SetValue(record ? CostText(record->hireCost) : std::string());
    UpgradeCost.SetValue(record ? CostText(record->upgradeCost) : std::string());
    // Income does not depend on the record, so it is written even when the level lies outside the
    // table.
    IncomeLabel.SetValue(IncomePerMinuteText(model->Income()));
}

// The member definitions live only in this .cpp, so each record type needs a line here; a desk for
// another type would otherwise fail to link.
template class StaffArea<::Core::LevelLoader::DriverLevel>;
template class StaffArea<::Core::LevelLoader::DispatcherLevel>;
template class StaffArea<::Core::LevelLoader::MechanicLevel>;

}  // namespace Garage::Areas
