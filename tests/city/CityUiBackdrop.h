#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/ImageFile.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/LayerData.h"
#include "presentation/PresentationWorld.h"
#include "presentation/ScreenshotSupport.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"
#include "tests/city/CityUiWorld.h"

namespace city_tests {

// The first town's depot with the garage entrance before its door, seen from the street, on the phone-sized
// screen, as the backdrop of the city's interface shots; frames are kept under <build>/screenshots for people
// to look at.
class CityBackdrop : public ::testing::Test {
protected:
    CityBackdrop() {
        RegisterCityViews(w.world.Factory());
        engine::LoadLayerTable(w.world.Resources(), "layers", w.world.Layers());
        EXPECT_NE(w.world.Instantiate("env_city_1"), nullptr);
        EXPECT_NE(w.world.Instantiate("zone_garage"), nullptr);
        w.world.Find("GarageZone")->GetTransform().SetPosition({0.0f, 0.15f, -11.0f});
        w.Spawn(
            R"({"name": "Street Camera", "transform": {"position": [9, 4.5, -24], "rotation": [11, -32, 0]},
                    "components": [{"type": "Camera", "fieldOfView": 55, "clearColor": "#BCD3EA", "farPlane": 250}]})",
            "street_camera");
    }

    engine::Image Screenshot(const std::string& name) {
        return testing_support::RenderAndKeep(w.world, presentation_testing::kScreen, dir.Path(), name);
    }

    presentation_testing::PresentationWorld w;
    testing_support::TempDir dir;
};

}  // namespace city_tests
