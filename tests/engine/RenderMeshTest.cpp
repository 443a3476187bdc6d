/*
 * Checks the built-in shapes, the dent morph and the mesh text reader by looking at the vertex
 * arrays they produce. Shape tests walk the index list in threes, rebuild a face normal from the
 * three positions and compare it with the stored vertex normals. Reader tests pass short texts to
 * the parser and look at the arrays or the exact error message, while the last one goes through
 * files in a temporary directory. Morph data is read as offsets to add to the base positions and
 * normals.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/render/MeshFile.h"
#include "engine/render/MeshShapes.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <fstream>

namespace {

using engine::PrimitiveShape;

struct ShapeCase {
    PrimitiveShape shape;
    glm::vec3 extent;  // full size along each axis
};

class RenderShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// Every built-in shape: consistent arrays, the documented size, every triangle wound so its
// normal points away from the centre (the shapes are convex around the origin), and vertex
// normals of unit length leaning the same way as their triangle: flat on flat faces, smooth
// across the round ones.
TEST_P(RenderShapeTest, ShapeHasItsSizeAndFacesOutwards) {
    const auto mesh = engine::PrimitiveMesh(GetParam().shape);
    const engine::MeshData& d = mesh->Data();
    EXPECT_EQ(d.Validate(), "");
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& p : d.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(hi[axis] - lo[axis], GetParam().extent[axis], 1e-4f) << axis;
    for (size_t t = 0; t < d.indices.size(); t += 3) {
        const glm::vec3 a = d.positions[d.indices[t]], b = d.positions[d.indices[t + 1]],
                        c = d.positions[d.indices[t + 2]];
        // The cross product points towards the side from which a, b, c run counter-clockwise, and
        // its length is twice the area. The strict check below therefore also fails a triangle
        // with no area, which must not reach the normalize call further on.
        const glm::vec3 n = glm::cross(b - a, c - a);
        const glm::vec3 centroid = (a + b + c) / 3.0f;
        // For a convex shape around the origin the centroid itself points outwards. A flat plane
        // has no inside to point away from, so up is taken as its outward side.
        const glm::vec3 outwards = GetParam().shape == PrimitiveShape::Plane ? glm::vec3(0, 1, 0) : centroid;
        ASSERT_GT(glm::dot(n, outwards), 0) << "triangle " << t / 3;
        for (int corner = 0; corner < 3; ++corner) {
            const glm::vec3 normal = d.normals[d.indices[t + corner]];
            EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f);
            // Within the turn of one segment (30 degrees) of the face, and a little more at a cone's tip.
            EXPECT_GT(glm::dot(glm::normalize(n), normal), 0.8f) << "triangle " << t / 3;
        }
    }
}

struct SmoothCase {
    PrimitiveShape shape;
    bool smooth;  // neighbouring faces share their edge's normals
};

class RenderShadingTest : public ::testing::TestWithParam<SmoothCase> {};

// Round shapes shade smoothly: one vertex position carries one normal on the curved surface.
// Boxes and planes stay flat, and a cylinder's rim stays sharp.
TEST_P(RenderShadingTest, RoundSurfacesShareNormalsAndFlatOnesDoNot) {
    const engine::MeshData& d = engine::PrimitiveMesh(GetParam().shape)->Data();
    int sharedSmoothly = 0;
    for (size_t t = 0; t < d.indices.size(); t += 3) {
        const glm::vec3 a = d.positions[d.indices[t]], b = d.positions[d.indices[t + 1]],
                        c = d.positions[d.indices[t + 2]];
        const glm::vec3 face = glm::normalize(glm::cross(b - a, c - a));
        for (int corner = 0; corner < 3; ++corner) {
            // A flat-shaded corner repeats its face normal, giving a dot product of 1. The limit
            // of 0.9999 corresponds to about 0.8 degrees, which absorbs rounding but not a real
            // blend across neighbouring faces.
            if (glm::dot(face, d.normals[d.indices[t + corner]]) < 0.9999f) ++sharedSmoothly;
        }
    }
    EXPECT_EQ(sharedSmoothly > 0, GetParam().smooth);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RenderShadingTest,
    ::testing::Values(SmoothCase{PrimitiveShape::Box, false}, SmoothCase{PrimitiveShape::Plane, false},
                      SmoothCase{PrimitiveShape::Cylinder, true}, SmoothCase{PrimitiveShape::Sphere, true},
                      SmoothCase{PrimitiveShape::Capsule, true}, SmoothCase{PrimitiveShape::Cone, true}));

// A rim vertex shared by cap and side would carry an averaged normal with y near 0.71, which is
// neither 1 nor 0 and fails here. The rim positions must therefore be stored separately for cap
// and side.
TEST(RenderShadingTest, CylinderRimIsSharpAndItsSideHasNoSlope) {
    const engine::MeshData& d = engine::PrimitiveMesh(PrimitiveShape::Cylinder)->Data();
    for (size_t i = 0; i < d.positions.size(); ++i) {
        const glm::vec3 n = d.normals[i];
        // Caps face straight up or down; the side straight out.
        EXPECT_TRUE(std::abs(std::abs(n.y) - 1.0f) < 1e-5f || std::abs(n.y) < 1e-5f) << i;
    }
}

// A width of 1 on both x and z needs the round shapes to have vertices on those axes. A ring of
// twelve 30 degree segments turned by half a segment would measure cos 15°, about 0.966, instead.
INSTANTIATE_TEST_SUITE_P(Shapes, RenderShapeTest,
                         ::testing::Values(ShapeCase{PrimitiveShape::Box, {1, 1, 1}},
                                           ShapeCase{PrimitiveShape::Cylinder, {1, 1, 1}},
                                           ShapeCase{PrimitiveShape::Sphere, {1, 1, 1}},
                                           ShapeCase{PrimitiveShape::Capsule, {1, 2, 1}},
                                           ShapeCase{PrimitiveShape::Cone, {1, 1, 1}},
                                           ShapeCase{PrimitiveShape::Plane, {1, 0, 1}}));

TEST(RenderShapeNamesTest, NamesRoundTripAndUnknownNamesAreRefused) {
    for (PrimitiveShape s : {PrimitiveShape::Box, PrimitiveShape::Cylinder, PrimitiveShape::Sphere,
                             PrimitiveShape::Capsule, PrimitiveShape::Cone, PrimitiveShape::Plane}) {
        // An empty optional equals no shape, so an unparsed name fails here without being
        // dereferenced. Two shapes sharing one name would fail too, since that name can parse to
        // just one of them.
        EXPECT_EQ(engine::ParsePrimitiveShape(engine::PrimitiveShapeName(s)), s);
    }
    EXPECT_FALSE(engine::ParsePrimitiveShape("box").has_value());
    EXPECT_FALSE(engine::ParsePrimitiveShape("Torus").has_value());
}

TEST(RenderDentTest, DentPushesOnlyNearbyPointsInwards) {
    engine::MeshData box = engine::MakeBox();
    engine::AddDentTarget(box, {0.5f, 0, 0}, 0.6f, 0.3f);
    EXPECT_EQ(box.Validate(), "");
    for (size_t i = 0; i < box.positions.size(); ++i) {
        const glm::vec3 p = box.positions[i], moved = p + box.morphPositions[i];
        // The boundary belongs to the untouched side, and the comparison is exact: a box corner at
        // (0.5, 0.5, 0.5) lies about 0.71 from the dent and must have an offset of precisely zero.
        if (glm::length(p - glm::vec3(0.5f, 0, 0)) >= 0.6f) {
            EXPECT_EQ(box.morphPositions[i], glm::vec3(0));
        } else {
            EXPECT_LE(glm::length(moved), glm::length(p) + 1e-6f);
        }
    }
}

// A dent in a smooth surface leaves the shading away from it as it was, and turns the normals
// in the dent away from where they pointed.
TEST(RenderDentTest, DentedSmoothSurfaceKeepsItsNormalsAwayFromTheDent) {
    engine::MeshData sphere = engine::MakeSphere();
    engine::AddDentTarget(sphere, {0.5f, 0, 0}, 0.4f, 0.2f);
    EXPECT_EQ(sphere.Validate(), "");
    int turned = 0;
    for (size_t i = 0; i < sphere.positions.size(); ++i) {
        const float distance = glm::length(sphere.positions[i] - glm::vec3(0.5f, 0, 0));
        // Vertices from 0.3 to 0.75 away are left unchecked. Beyond the reach of 0.4 a vertex
        // keeps its place, yet its normal may still turn because a triangle it belongs to has
        // another corner in the dent.
        if (distance > 0.75f) {
            EXPECT_NEAR(glm::length(sphere.morphNormals[i]), 0.0f, 1e-4f) << "vertex " << i;
        } else if (distance < 0.3f && glm::length(sphere.morphNormals[i]) > 0.05f) {
            ++turned;
        }
    }
    EXPECT_GT(turned, 0);
}

TEST(RenderMeshFileTest, ReadsPolygonsColoursNormalsAndMorphTarget) {
    // A vm line gives the moved position for the v line of the same rank, not an offset: 1 1 0
    // against 1 0 0 yields (0, 1, 0). In the face, -3 counts back from the latest vertex, so with
    // four read it means vertex 2. The order 1, 4, 3, 2 makes the face wind upwards, matching its
    // vn.
    const char* text =
        "# a coloured square\n"
        "o square\n"
        "v 0 0 0 1 0 0\n"
        "v 1 0 0 0 1 0\n"
        "v 1 0 1 0 0 1\n"
        "v 0 0 1 1 1 1\n"
        "vm 0 1 0\n"
        "vm 1 1 0\n"
        "vm 1 1 1\n"
        "vm 0 1 1\n"
        "vt 0 0\n"
        "vn 0 1 0\n"
        "f 1/1/1 4/1/1 3/1/1 -3/1/1\n";
    std::string error;
    auto mesh = engine::ParseMeshText(text, "square.obj", error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_EQ(mesh->Validate(), "");
    EXPECT_EQ(mesh->indices.size(), 6u);  // the square fanned into two triangles
    ASSERT_EQ(mesh->colors.size(), mesh->positions.size());
    EXPECT_EQ(mesh->colors[0], (engine::Color{1, 0, 0, 1}));
    ASSERT_TRUE(mesh->HasMorphTarget());
    for (const glm::vec3& offset : mesh->morphPositions) EXPECT_EQ(offset, glm::vec3(0, 1, 0));
    for (const glm::vec3& turn : mesh->morphNormals)
        EXPECT_EQ(turn, glm::vec3(0)) << "lifted flat, not turned";
}

// A morph that tilts a face with authored normals turns those normals with it.
TEST(RenderMeshFileTest, MorphTargetTurnsTheAuthoredNormals) {
    // The two vertices at x = 1 rise by 1, a slope of 45 degrees, so the moved normal is (-1, 1,
    // 0) divided by the square root of 2. The corners leave out the texture index, as in 1//1.
    const char* text =
        "v 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\n"
        "vm 0 0 0\nvm 1 1 0\nvm 1 1 1\nvm 0 0 1\n"
        "vn 0 1 0\n"
        "f 1//1 4//1 3//1 2//1\n";
    std::string error;
    auto mesh = engine::ParseMeshText(text, "ramp.obj", error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_EQ(mesh->Validate(), "");
    for (size_t i = 0; i < mesh->positions.size(); ++i) {
        const glm::vec3 turned = glm::normalize(mesh->normals[i] + mesh->morphNormals[i]);
        EXPECT_NEAR(turned.x, -std::sqrt(0.5f), 1e-4f)
            << "the ramp rises along +x, so it faces back along it";
        EXPECT_NEAR(turned.y, std::sqrt(0.5f), 1e-4f);
    }
}

TEST(RenderMeshFileTest, FacesWithoutNormalsAreFaceted) {
    std::string error;
    auto mesh = engine::ParseMeshText("v 0 0 0\nv 0 0 1\nv 1 0 0\nf 1 2 3\n", "t.obj", error);
    ASSERT_TRUE(mesh) << error;
    ASSERT_EQ(mesh->normals.size(), 3u);
    EXPECT_NEAR(mesh->normals[0].y, 1.0f, 1e-6f);
}

struct BadMeshCase {
    const char* text;
    const char* error;
};

class RenderMeshFileErrorTest : public ::testing::TestWithParam<BadMeshCase> {};

TEST_P(RenderMeshFileErrorTest, BadInputNamesFileLineAndWhatWasExpected) {
    std::string error;
    EXPECT_FALSE(engine::ParseMeshText(GetParam().text, "car.obj", error));
    EXPECT_EQ(error, GetParam().error);
}

// Line numbers start at 1. The last two cases carry none because they can be judged only once the
// text has ended. A value such as 1e39 exceeds the largest float, about 3.4e38, and is refused
// like nan or inf. Corners must refer to vertices and texture coordinates already read, so the
// order of lines matters.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderMeshFileErrorTest,
    ::testing::Values(
        BadMeshCase{"v 0 0\n", "car.obj:1: expected three coordinates, optionally followed by r g b"},
        BadMeshCase{"v 0 0 x\n", "car.obj:1: \"x\" is not a finite number"},
        BadMeshCase{"v 0 nan 0\n", "car.obj:1: \"nan\" is not a finite number"},
        BadMeshCase{"v 0 0 0\nvn 0 inf 0\n", "car.obj:2: \"inf\" is not a finite number"},
        BadMeshCase{"v 0 0 0\nvm 1e39 0 0\n", "car.obj:2: \"1e39\" is not a finite number"},
        BadMeshCase{"v 0 0 0\nv 1 0 0\nf 1 2\n", "car.obj:3: a face needs at least three corners"},
        BadMeshCase{"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "car.obj:3: corner \"3\" refers to no vertex read so far"},
        BadMeshCase{"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1/2 2 3\n",
                    "car.obj:4: corner \"1/2\" refers to no texture coordinate read so far"},
        BadMeshCase{"v 0 0 0\nbone 1\n",
                    "car.obj:2: unknown line \"bone\"; expected v, vt, vn, vm, f, o, g, s or a comment"},
        BadMeshCase{"v 0 0 0 1 1 1\nv 1 0 0\n",
                    "car.obj:2: a colour on one vertex needs a colour on every vertex"},
        BadMeshCase{"v 0 0 0\nv 1 0 0\nv 1 1 0\nvm 0 0 0\nf 1 2 3\n",
                    "car.obj: the morph target has 1 vm lines for 3 vertices; expected one per v"},
        BadMeshCase{"# nothing\n", "car.obj: no faces"}));

TEST(RenderMeshFileTest, LoadMeshLogsAMissingFileAndGivesNothing) {
    testing_support::LogCapture log;
    testing_support::TempDir dir;
    EXPECT_EQ(engine::LoadMesh((dir / "absent.obj").string()), nullptr);
    EXPECT_TRUE(log.Contains("absent.obj: cannot open the mesh file"));

    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // LoadMesh opens the file.
    std::ofstream(dir / "tri.obj") << "v 0 0 0\nv 0 0 1\nv 1 0 0\nf 1 2 3\n";
    const auto first = engine::LoadMesh((dir / "tri.obj").string());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(engine::LoadMesh((dir / "tri.obj").string()), first) << "loaded once, then shared";
}

}  // namespace
