/*
 * Default model behaviour: a signal goes to the object's own handler of its type, or is logged as
 * unprocessed.
 */
#include "core/registry/IModel.h"

#include "core/text/Format.h"
#include "engine/log/Log.h"

namespace KelCommon::Core {

void IModel::OnSignal(const AnySignal& signal) {
    if (signal.DeliverTo(*this)) return;
    engine::Log::Info(
        Format("{0} can not process signal of type {1}", FullTypeNameOf(*this), signal.ShortTypeName()));
}

const PropertyTable& IModel::Properties() const {
    // Static, so the returned reference stays valid after the call.
    static const PropertyTable none;
    return none;
}

}  // namespace KelCommon::Core
