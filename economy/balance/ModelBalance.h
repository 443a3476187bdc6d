#pragma once

#include <cstdint>

#include "core/interfaces/IBalance.h"
#include "core/observable/PropertyTable.h"
#include "engine/base/Trackable.h"

namespace KelCommon::Utils::Balance {

// The coin balance, saved under "Balance". Every purchase pays through TryPay and every income
// arrives through Receive; refusals are error lines and a false result, never exceptions.
class ModelBalance final : public IBalance, public engine::Trackable {
public:
    ModelBalance();

    Core::ObservableData<int32_t> Observable() const override { return _observable; }
    bool TryPay(int32_t amount) override;
    // Receipts that would pass the largest balance stop there instead of wrapping round.
    void Receive(int32_t amount) override;

    const Core::PropertyTable& Properties() const override { return _properties; }

private:
    Core::ObservableData<int32_t> _observable{0};
    Core::PropertyTable _properties;
};

}  // namespace KelCommon::Utils::Balance
