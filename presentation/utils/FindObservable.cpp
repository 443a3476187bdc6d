/*
 * Finds a property in two steps: up from the scene object to its host model, then by key in that
 * model's property table. FindHostProperty leaves the message for a missing host to FindHostModel,
 * so one failed lookup logs one error.
 */
#include "presentation/utils/FindObservable.h"

#include <string>

#include "core/text/TypeNames.h"
#include "engine/log/Log.h"

namespace KelCommon::Utils::Helpers {

Core::IModel* FindHostModel(const engine::SceneObject& object) {
    Core::IModel* host = object.FindComponentInParents<Core::IModel>();
    if (!host) engine::Log::Error("Can not locate host model");
    return host;
}

std::shared_ptr<Core::ObservableBase> FindHostProperty(const engine::SceneObject& object,
                                                       std::string_view key) {
    Core::IModel* host = FindHostModel(object);
    if (!host) return nullptr;
    const Core::PropertyTable& properties = host->Properties();
    // Has is asked first because a null from FindUntyped alone would not tell an unpublished key
    // from an empty property.
    if (!properties.Has(key)) {
        const std::string hostName = Core::FullTypeNameOf(*host);
        engine::Log::Error("Can not find property " + std::string(key) + " in " +
                           std::string(Core::ShortNameOf(hostName)));
        return nullptr;
    }
    return properties.FindUntyped(key);
}

}  // namespace KelCommon::Utils::Helpers
