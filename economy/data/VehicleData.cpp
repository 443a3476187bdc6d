/*
 * Runs the purchase and upgrades of one car and finds the step records its State points at.
 * ConnectState comes first, loading State and bringing its step indices into the tables, so the
 * tables must be filled by then. A paid operation goes through the balance, raises the rating and
 * stores the changed State last; free upgrades skip only the payment. A missing balance refuses
 * payment, while a missing rating model is passed over.
 */
#include "economy/data/VehicleData.h"

#include <string>

#include "core/interfaces/IBalance.h"
#include "core/interfaces/IRating.h"
#include "core/interfaces/IToast.h"
#include "core/registry/ObservableService.h"
#include "core/text/Format.h"
#include "economy/Messages.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/prefab/FieldTable.h"

namespace Core::Garage {

using KelCommon::Core::ObservableService;

namespace {

// One template serves both step types, since each inherits these members from UpgradeStepInfo.
template <typename Record>
void DescribeStepFields(engine::FieldTable<Record>& table) {
    table.Field("upgradeCost", &Record::upgradeCost)
        .Field("value", &Record::value)
        .Field("upgradeRating", &Record::upgradeRating);
}

// Widened so that the record after a stored index of the largest int is simply none.
template <typename Record>
const Record* At(const std::vector<Record>& table, int64_t index) {
    if (index < 0 || static_cast<uint64_t>(index) >= table.size()) return nullptr;
    return &table[static_cast<std::size_t>(index)];
}

// A stored step outside its table (a damaged save, or a table shortened since) would leave the car
// without a tank or durability for good; it is brought back to the nearest step instead.
template <typename Record>
bool KeepInside(const std::vector<Record>& table, int32_t& index, const std::string& key, const char* field) {
    // An empty table has no valid step, so the index is left alone. With 3 steps, 5 becomes 2 and
    // -4 becomes 0.
    if (table.empty() || (index >= 0 && static_cast<std::size_t>(index) < table.size())) return false;
    const auto last = static_cast<int32_t>(table.size() - 1);
    const int32_t kept = index < 0 ? 0 : last;
    engine::Log::Error(
        KelCommon::Core::Format("Saved car \"{0}\": {1} {2} is outside its {3} steps; using {4}", key, field,
                                index, table.size(), kept));
    index = kept;
    return true;
}

bool Pay(int32_t amount) {
    auto* balance = ObservableService<KelCommon::Utils::Balance::IBalance>::Instance();
    return balance && balance->TryPay(amount);
}

void RaiseRating(int32_t delta) {
    if (auto* rating = ObservableService<Rating::IRating>::Instance()) rating->Update(delta);
}

// One step up the table that `level` indexes in the state; `paid` says whether it costs coins.
template <typename Record>
bool Upgrade(const VehicleData& car, const std::vector<Record>& table, int32_t VehicleState::*level,
             bool paid) {
    VehicleState state = car.State.Value();
    const Record* current = At(table, state.*level);
    // The next record must exist before anything is paid. With 3 records, step 2 is the last and
    // is refused here, free or not.
    if (!current || !At(table, int64_t{state.*level} + 1)) return false;
    if (paid && !Pay(current->upgradeCost)) {
        engine::PlayEffect("refuse");
        ObservableService<Toast::IToast>::Try(
            [](Toast::IToast& toast) { toast.Show(std::string(Messages::kNotEnoughCoins), -1.0f); });
        return false;
    }
    RaiseRating(current->upgradeRating);
    // Paying and raising the rating run other models, so State is read again rather than writing
    // back the copy taken before them.
    state = car.State.Value();
    state.*level += 1;
    car.State.SetValue(state);
    return true;
}

}  // namespace

void GasLevelInfo::DescribeFields(engine::FieldTable<GasLevelInfo>& table) {
    DescribeStepFields(table);
}
void GearLevelInfo::DescribeFields(engine::FieldTable<GearLevelInfo>& table) {
    DescribeStepFields(table);
}

void VehicleData::ConnectState() const {
    State.ConnectPref(name, VehicleState{});
    VehicleState state = State.Value();
    // Both calls are made before the test: joined directly with ||, a moved gear step would leave
    // the gas step unchecked.
    const bool gearMoved = KeepInside(gearLevels, state.gearLevel, name, "gearLevel");
    const bool gasMoved = KeepInside(gasLevels, state.gasLevel, name, "gasLevel");
    if (gearMoved || gasMoved) State.SetValue(state);
}

bool VehicleData::Purchase() const {
    // A cost of 0 still goes through TryPay, which accepts 0, so even a free car needs a
    // registered balance.
    if (!Pay(cost)) return false;
    RaiseRating(purchaseRating);
    VehicleState state = State.Value();
    state.unlocked = true;
    State.SetValue(state);
    return true;
}

bool VehicleData::GasUpgrade() const {
    return Upgrade(*this, gasLevels, &VehicleState::gasLevel, true);
}
bool VehicleData::GearUpgrade() const {
    return Upgrade(*this, gearLevels, &VehicleState::gearLevel, true);
}
bool VehicleData::FreeGasUpgrade() const {
    return Upgrade(*this, gasLevels, &VehicleState::gasLevel, false);
}
bool VehicleData::FreeGearUpgrade() const {
    return Upgrade(*this, gearLevels, &VehicleState::gearLevel, false);
}

const GasLevelInfo* VehicleData::GasLevel() const {
    return At(gasLevels, State.Value().gasLevel);
}
const GearLevelInfo* VehicleData::GearLevel() const {
    return At(gearLevels, State.Value().gearLevel);
}
const GasLevelInfo* VehicleData::GasNextLevel() const {
    // The sum is made in 64 bits because a stored 2147483647 plus 1 would overflow int32_t.
    return At(gasLevels, int64_t{State.Value().gasLevel} + 1);
}
const GearLevelInfo* VehicleData::GearNextLevel() const {
    return At(gearLevels, int64_t{State.Value().gearLevel} + 1);
}

}  // namespace Core::Garage
