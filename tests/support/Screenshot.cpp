/*
 * Renders a world to a PNG and reads that file back, so tests examine pixels that went through the
 * image file, and optionally keeps a copy.
 */
#include "support/Screenshot.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/render/SceneRenderer.h"

namespace testing_support {

engine::Image RenderAndKeep(engine::World& world, glm::ivec2 size, const std::filesystem::path& dir,
                            const std::string& name) {
    const std::string path = (dir / (name + ".png")).string();
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns
    // an image.
    EXPECT_TRUE(engine::RenderWorldToPng(world, size, path, error)) << error;
    engine::Image image;
    EXPECT_TRUE(engine::ReadImage(path, image, error)) << error;
    if (const char* binary = std::getenv("CABYARD_BINARY_DIR")) {
        const std::filesystem::path keep = std::filesystem::path(binary) / "screenshots";
        std::filesystem::create_directories(keep);
        // Overwriting lets a rerun replace its old picture; two shots sharing a name would leave
        // just the later one.
        std::filesystem::copy_file(path, keep / (name + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    return image;
}

}  // namespace testing_support
