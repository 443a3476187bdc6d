#pragma once

#include <cstdint>

#include "core/observable/ObservableData.h"
#include "presentation/binders/ZBindObservableAbstract.h"

namespace Garage::Areas {

// Shows its own object while a level or head count of the garage's economy is at least `minLevel`
// (furniture that comes with an upgrade, a worker per hire) and hides it otherwise. The object
// must start active: a binder on an inactive object never sees its first frame.
class ZBindMinLevel : public KelCommon::Binders::ZBindObservableAbstract<int32_t> {
public:
    int32_t minLevel = 0;

protected:
    void OnLevel(const int32_t& value) override;
};

// A worker figure: as ZBindMinLevel, and plays the particle effect in its children (if it has
// one) each time the figure appears, as a hire's burst.
class ZBindMinCount : public ZBindMinLevel {
protected:
    void OnFirstFrame() override;
    void OnEnabled() override;

private:
    // Set once bound, so the scene's own start plays no burst.
    bool _bound = false;
};

}  // namespace Garage::Areas

namespace Garage::DriverArea {

class ZBindDriverCount final : public Areas::ZBindMinCount {
protected:
    KelCommon::Core::ObservableData<int32_t> Observable() const override;
};

class ZBindDriverLevel final : public Areas::ZBindMinLevel {
protected:
    KelCommon::Core::ObservableData<int32_t> Observable() const override;
};

}  // namespace Garage::DriverArea

namespace Garage::DispatcherArea {

class ZBindDispatcherCount final : public Areas::ZBindMinCount {
protected:
    KelCommon::Core::ObservableData<int32_t> Observable() const override;
};

class ZBindDispatcherLevel final : public Areas::ZBindMinLevel {
protected:
    KelCommon::Core::ObservableData<int32_t> Observable() const override;
};

}  // namespace Garage::DispatcherArea

namespace Garage::MechanicArea {

class ZBindMechanicCount final : public Areas::ZBindMinCount {
protected:
    KelCommon::Core::ObservableData<int32_t> Observable() const override;
};

class ZBindMechanicLevel final : public Areas::ZBindMinLevel {
protected:
    KelCommon::Core::ObservableData<int32_t> Observable() const override;
};

}  // namespace Garage::MechanicArea

namespace Garage::ParkingArea {

class ZBindParkingLevel final : public Areas::ZBindMinLevel {
protected:
    KelCommon::Core::ObservableData<int32_t> Observable() const override;
};

}  // namespace Garage::ParkingArea
