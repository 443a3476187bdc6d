#include "engine/render/MeshShapes.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include <glm/geometric.hpp>

namespace engine {

namespace {

constexpr std::array<std::pair<PrimitiveShape, const char*>, 6> shapeNames = {
    {{PrimitiveShape::Box, "Box"},
     {PrimitiveShape::Cylinder, "Cylinder"},
     {PrimitiveShape::Sphere, "Sphere"},
     {PrimitiveShape::Capsule, "Capsule"},
     {PrimitiveShape::Cone, "Cone"},
     {PrimitiveShape::Plane, "Plane"}}};

// A point of a shape's outline in the (radius, height) half-plane, with the outline's outward
// normal there. A corner (a cylinder's rim) is two points at one place with the two normals.
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;  // (outwards, up), unit length
};

// Turns a profile (bottom to top) around the y axis. Normals come from the profile, so round
// surfaces shade smoothly while rims stay sharp. Triangles that collapse (at the poles, across a
// corner) are left out; the winding is fixed afterwards, since every shape here is convex around
// the origin.
MeshData Revolve(const std::vector<ProfilePoint>& profile, int segments) {
    MeshData mesh;
    const int rings = static_cast<int>(profile.size());
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j <= segments; ++j) {
            // A pole's vertices sit on the axis, one per segment: each normal leans the way of the
            // segment it closes (the one after it at the bottom, before it at the top), so a
            // cone's tip shades like its sides.
            const float half = profile[i].radius != 0 ? 0.0f : i == 0 ? 0.5f : -0.5f;
            const float angle = 2.0f * std::numbers::pi_v<float> * (float(j) + half) / float(segments);
            const float c = std::cos(angle), s = std::sin(angle);
            mesh.positions.push_back({profile[i].radius * c, profile[i].y, profile[i].radius * s});
            mesh.normals.push_back(glm::normalize(
                glm::vec3(profile[i].normal.x * c, profile[i].normal.y, profile[i].normal.x * s)));
            mesh.uvs.push_back({float(j) / float(segments), 1.0f - float(i) / float(rings - 1)});
        }
    }
    auto at = [segments](int ring, int j) { return static_cast<uint32_t>(ring * (segments + 1) + j); };
    auto add = [&mesh](uint32_t a, uint32_t b, uint32_t c) {
        const glm::vec3 n =
            glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        if (glm::dot(n, n) < 1e-12f) return;
        const glm::vec3 centroid = (mesh.positions[a] + mesh.positions[b] + mesh.positions[c]) / 3.0f;
        if (glm::dot(n, centroid) < 0) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    };
    for (int i = 0; i + 1 < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            add(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            add(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    }
    return mesh;
}

// A half-circle arc of radius 0.5 around (0, centreY), from angle `fromAngle` (0: the bottom) on.
std::vector<ProfilePoint> Arc(float centreY, float fromAngle, float toAngle, int steps) {
    std::vector<ProfilePoint> points;
    for (int i = 0; i <= steps; ++i) {
        const float a = fromAngle + (toAngle - fromAngle) * float(i) / float(steps);
        const glm::vec2 normal{std::sin(a), -std::cos(a)};
        points.push_back({0.5f * normal.x, centreY + 0.5f * normal.y, normal});
    }
    return points;
}

}  // namespace

std::optional<PrimitiveShape> ParsePrimitiveShape(std::string_view name) {
    for (const auto& [shape, text] : shapeNames) {
        if (name == text) return shape;
    }
    return std::nullopt;
}

const char* PrimitiveShapeName(PrimitiveShape shape) {
    for (const auto& [s, text] : shapeNames) {
        if (s == shape) return text;
    }
    return "?";
}

MeshData MakeBox() {
    MeshData mesh;
    // Each face: its normal and one axis along it; the other axis makes cross(u, v) = normal.
    const glm::vec3 faces[6][2] = {{{1, 0, 0}, {0, 0, -1}}, {{-1, 0, 0}, {0, 0, 1}},
                                   {{0, 1, 0}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}},
                                   {{0, 0, 1}, {1, 0, 0}},  {{0, 0, -1}, {-1, 0, 0}}};
    for (const auto& face : faces) {
        const glm::vec3 n = face[0], u = face[1], v = glm::cross(n, u);
        const auto base = static_cast<uint32_t>(mesh.positions.size());
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const glm::vec2& c : corners) {
            mesh.positions.push_back(0.5f * (n + c.x * u + c.y * v));
            mesh.normals.push_back(n);
            mesh.uvs.push_back({(c.x + 1) * 0.5f, (1 - c.y) * 0.5f});
        }
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return mesh;
}

MeshData MakeCylinder(int segments) {
    const glm::vec2 down{0, -1}, out{1, 0}, up{0, 1};
    return Revolve({{0, -0.5f, down},
                    {0.5f, -0.5f, down},
                    {0.5f, -0.5f, out},
                    {0.5f, 0.5f, out},
                    {0.5f, 0.5f, up},
                    {0, 0.5f, up}},
                   segments);
}

MeshData MakeSphere(int segments, int rings) {
    return Revolve(Arc(0, 0, std::numbers::pi_v<float>, rings), segments);
}

MeshData MakeCapsule(int segments, int ringsPerCap) {
    const float half = std::numbers::pi_v<float> * 0.5f;
    std::vector<ProfilePoint> profile = Arc(-0.5f, 0, half, ringsPerCap);
    const std::vector<ProfilePoint> top = Arc(0.5f, half, 2 * half, ringsPerCap);
    profile.insert(profile.end(), top.begin(), top.end());
    return Revolve(profile, segments);
}

MeshData MakeCone(int segments) {
    const glm::vec2 down{0, -1}, side = glm::normalize(glm::vec2(1.0f, 0.5f));  // the slope rises 1 in 0.5
    return Revolve({{0, -0.5f, down}, {0.5f, -0.5f, down}, {0.5f, -0.5f, side}, {0, 0.5f, side}}, segments);
}

MeshData MakePlane() {
    MeshData mesh;
    mesh.positions = {{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}};
    mesh.normals.assign(4, glm::vec3(0, 1, 0));
    mesh.uvs = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

std::shared_ptr<const Mesh> PrimitiveMesh(PrimitiveShape shape) {
    static std::array<std::shared_ptr<const Mesh>, shapeNames.size()> cache;
    auto& slot = cache[static_cast<size_t>(shape)];
    if (slot) return slot;
    MeshData data;
    switch (shape) {
        case PrimitiveShape::Box:
            data = MakeBox();
            break;
        case PrimitiveShape::Cylinder:
            data = MakeCylinder();
            break;
        case PrimitiveShape::Sphere:
            data = MakeSphere();
            break;
        case PrimitiveShape::Capsule:
            data = MakeCapsule();
            break;
        case PrimitiveShape::Cone:
            data = MakeCone();
            break;
        case PrimitiveShape::Plane:
            data = MakePlane();
            break;
    }
    slot = std::make_shared<const Mesh>(PrimitiveShapeName(shape), std::move(data));
    return slot;
}

}  // namespace engine
