#pragma once

#include <string_view>

#include "core/registry/IModel.h"
#include "engine/base/Trackable.h"
#include "engine/scene/Component.h"

namespace KelCommon::Controls {

// The base of components that turn input into signals for their host model: the nearest
// component implementing IModel on this object or an ancestor, bound once on the first frame.
// With no host the emitter stays silent.
class ZSignalEmitter : public engine::Component {
public:
    Core::IModel* Model() const { return _model.Get(); }
    // The model this emitter binds to: the nearest IModel on its object or an ancestor.
    Core::IModel* FindHost() const;
    // The string command it sends, for emitters that send one; empty for the others.
    virtual std::string_view Command() const { return {}; }

protected:
    void OnFirstFrame() final;
    // For emitters that need more set-up once the host is bound.
    virtual void OnBound() {}

    // Sends `signal` to the host model, if there is one.
    template <typename T>
    void Emit(const T& signal) const {
        if (Core::IModel* model = _model.Get()) model->Signal(signal);
    }

private:
    engine::WeakRef<Core::IModel> _model;
};

}  // namespace KelCommon::Controls
