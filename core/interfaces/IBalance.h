#pragma once

#include <cstdint>

#include "core/observable/ObservableData.h"
#include "core/registry/IModel.h"
#include "core/text/TypeNames.h"

namespace KelCommon::Utils::Balance {

// The coin balance: every purchase pays through TryPay, every income arrives through Receive.
class IBalance : public virtual Core::IModel {
public:
    virtual Core::ObservableData<int32_t> Observable() const = 0;
    virtual bool TryPay(int32_t amount) = 0;
    virtual void Receive(int32_t amount) = 0;
};
KEL_TYPE_NAME(IBalance, "KelCommon.Utils.Balance.IBalance")

}  // namespace KelCommon::Utils::Balance
