#pragma once

#include "engine/scene/Component.h"

namespace Tutorial {

// A one-shot hint on how to move: gone once the player has moved on their own (a press, a drag,
// the keys or a pad's stick), and from then on not shown again, in a later scene or session.
class ZTutorialHint final : public engine::Component {
public:
    // The save's note that the player has moved once; any value there means heeded.
    static constexpr const char* kHeededKey = "TutorialHintHeeded";

protected:
    void OnAlive() override;
    void OnFrame() override;

private:
    void Dismiss();
};

}  // namespace Tutorial
