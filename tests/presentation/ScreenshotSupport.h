#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PresentationWorld.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/LayerData.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"

namespace presentation_testing {

constexpr glm::ivec2 kScreen{720, 1560};

// The sandbox scene as scenery: its own behaviours (which live in the program) are left out.
inline void DropUnknownComponents(nlohmann::json& node, const engine::ComponentFactory& factory) {
    if (node.contains("components")) {
        auto& components = node["components"];
        for (auto it = components.begin(); it != components.end();) {
            it = factory.Find((*it)["type"].get<std::string>()) ? it + 1 : components.erase(it);
        }
    }
    if (node.contains("children")) {
        for (auto& child : node["children"]) DropUnknownComponents(child, factory);
    }
}

// The sandbox scene on the phone-sized screen, with screenshots kept under <build>/screenshots.
struct ViewFixture : ::testing::Test {
    ViewFixture() {
        engine::LoadLayerTable(w.world.Resources(), "layers", w.world.Layers());
        std::ifstream file(w.world.Resources().DataFolder() / "prefabs" / "sandbox.json");
        std::stringstream text;
        text << file.rdbuf();
        nlohmann::json sandbox = nlohmann::json::parse(text.str(), nullptr, false);
        if (sandbox.is_discarded()) {
            ADD_FAILURE() << "no readable sandbox.json in the data folder";
            return;
        }
        DropUnknownComponents(sandbox, w.world.Factory());
        w.world.Resources().AddPrefabSource("sandbox_scenery", sandbox.dump());
        EXPECT_NE(w.world.Instantiate("sandbox_scenery"), nullptr);
    }

    // Renders the frame offscreen to a PNG, keeps a copy beside the build for people to look at,
    // and reads it back.
    engine::Image Screenshot(const std::string& name) {
        return testing_support::RenderAndKeep(w.world, kScreen, dir.Path(), name);
    }

    PresentationWorld w;
    testing_support::TempDir dir;
};

// One pixel, by canvas position (units from the bottom-left; one unit per pixel at 720 wide).
inline glm::ivec3 PixelAt(const engine::Image& image, int x, int yUp) {
    const int y = image.height - 1 - yUp;
    const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2]};
}

// Pixels in a canvas rectangle that stand out from `background` by more than `by` on a channel.
inline int PixelsUnlike(const engine::Image& image, glm::ivec4 area, glm::ivec3 background, int by = 60) {
    int count = 0;
    for (int y = area.y; y < area.y + area.w; ++y) {
        for (int x = area.x; x < area.x + area.z; ++x) {
            const glm::ivec3 p = PixelAt(image, x, y);
            if (glm::any(glm::greaterThan(glm::abs(p - background), glm::ivec3(by)))) ++count;
        }
    }
    return count;
}

inline bool Near(glm::ivec3 a, glm::ivec3 b, int tolerance = 12) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::ivec3(tolerance)));
}

}  // namespace presentation_testing
