#pragma once

#include <string>

#include "core/interfaces/ITutorial.h"
#include "core/observable/ObservableData.h"
#include "core/registry/ObservableService.h"
#include "engine/scene/Component.h"

namespace Garage {

// What the two garage trigger components share: on their first frame they find the station's
// observable named `key`, and every body that enters their volume is written into it (and told to
// the tutorial); leaving or disabling writes the empty value unless `ignoreExit`. One entry is one
// action: nothing repeats while the body stays inside.
template <typename Record>
class TriggerReporter : public engine::Component {
public:
    std::string key;
    bool ignoreExit = false;

    // The station's observable; empty until the first frame, and for good when `key` names no
    // property of this type.
    const KelCommon::Core::ObservableData<Record>& Observable() const { return _observable; }

protected:
    // The value written for a body that entered.
    virtual Record EntryRecord(engine::Collider& entering) const = 0;

    void OnFirstFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDisabled() override;

private:
    void Clear() const;

    KelCommon::Core::ObservableService<Tutorial::ITutorial> _tutorial;
    KelCommon::Core::ObservableData<Record> _observable = nullptr;
};

}  // namespace Garage
