/*
 * Fills a route with members when it comes alive: each is a copy of one template, made a child of
 * the route's object and given the same world path. The copies are told apart later, when each
 * draws its own start on its first frame.
 */
#include "city/traffic/ZNpcRoute.h"

#include <string>

#include "city/traffic/ModelNpc.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace City::Traffic {
namespace {

// More members than this on one route is a slip in the data, not a crowd.
constexpr int32_t kMaxMembers = 64;

}  // namespace

// Points are stored relative to the route's transform and converted once, so moving the route
// later does not move its members' paths.
std::vector<glm::vec3> ZNpcRoute::WorldPath() const {
    std::vector<glm::vec3> world;
    world.reserve(points.size());
    for (const glm::vec3& point : points) world.push_back(GetTransform().TransformPoint(point));
    return world;
}

void ZNpcRoute::OnAlive() {
    const std::string where = "ZNpcRoute on \"" + GetObject().Path() + "\": ";
    if (count <= 0) return;
    if (count > kMaxMembers) {
        engine::Log::Error(where + "expected at most " + std::to_string(kMaxMembers) + " members, found " +
                           std::to_string(count) + "; placing " + std::to_string(kMaxMembers));
        count = kMaxMembers;
    }
    if (!member.IsSet()) {
        engine::Log::Error(where + "expected a member template, found none");
        return;
    }
    const std::vector<glm::vec3> path = WorldPath();
    for (int32_t i = 0; i < count; ++i) {
        engine::SceneObject* spawned = member.Instantiate(&GetObject());
        // Further copies would come from the same template, so the first failure ends the loop.
        if (!spawned) return;  // the template's own errors are logged
        ModelNpc* npc = spawned->FindComponent<ModelNpc>();
        if (!npc) {
            engine::Log::Error(where + "template \"" + member.Name() + "\" has no ModelNpc on its root");
            spawned->Destroy();
            return;
        }
        // Must be set before the member's first frame, which checks the path and places the member
        // on it.
        npc->path = path;
    }
}

}  // namespace City::Traffic
