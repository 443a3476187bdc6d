/*
 * Gives a set of task chains their time once per frame. Attach makes the runner a shared owner of
 * a chain and points the chain back at it, Detach drops that share, and OnFrame hands one common
 * time reading to the chains.
 */
#include <algorithm>

#include "core/tasks/EZ.h"
#include "engine/time/Time.h"

namespace KelCommon::Core {

void EZ::EZRunner::Attach(std::shared_ptr<EZQueue> chain) {
    chain->runner = engine::WeakRef<EZRunner>::To(this);
    ezes.push_back(std::move(chain));
}

void EZ::EZRunner::Detach(const EZQueue& chain) {
    auto it =
        std::find_if(ezes.begin(), ezes.end(), [&chain](const auto& each) { return each.get() == &chain; });
    if (it != ezes.end()) ezes.erase(it);
}

void EZ::EZRunner::OnFrame() {
    realTime = GetTime().RealTimeSinceStartup();
    // The chains as they are now; one attached during this step first runs next frame.
    std::vector<std::shared_ptr<EZQueue>> chains = ezes;
    for (const auto& chain : chains) {
        // A task of an earlier chain may have detached this one since the copy was made.
        if (chain->runner.Get() == this) chain->Advance(realTime);
    }
}

void EZ::EZRunner::OnDestroyed() {
    std::vector<std::shared_ptr<EZQueue>> chains;
    chains.swap(ezes);
    for (const auto& chain : chains) chain->runner.Reset();
}

}  // namespace KelCommon::Core
