#pragma once

namespace engine {
class PrefStore;
class World;
}  // namespace engine

namespace app {

// Tells the player on screen, not only in the log, while the save cannot be written: the game's toast
// shows a notice and shows it again for as long as saving fails, and says once when saving works again.
class SaveNotice {
public:
    SaveNotice(engine::PrefStore& store, engine::World& world) : _store(store), _world(world) {}

    // After every frame.
    void Update();

    static constexpr const char* kSavingFails = "无法保存进度";
    static constexpr const char* kSavedAgain = "进度已保存";

private:
    engine::PrefStore& _store;
    engine::World& _world;
    bool _shown = false;
    double _shownAt = 0.0;
};

}  // namespace app
