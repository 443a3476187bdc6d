#include "engine/render/MeshShapes.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include <glm/geometric.hpp>

namespace engine {

namespace {

constexpr std::array<std::pair<PrimitiveShape, const char*>, 6> shapeNames = {{{PrimitiveShape::Box, "Box"},
                                                                              {PrimitiveShape::Cylinder, "Cylinder"},
                                                                              {PrimitiveShape::Sphere, "Sphere"},
                                                                              {PrimitiveShape::Capsule, "Capsule"},
                                                                              {PrimitiveShape::Cone, "Cone"},
                                                                              {PrimitiveShape::Plane, "Plane"}}};

struct ProfilePoint {
    float radius;
    float y;
};

// Turns a profile (bottom to top) around the y axis. Triangles that collapse at the poles are
// left out; the winding is fixed afterwards, since every shape here is convex around the origin.
MeshData Revolve(const std::vector<ProfilePoint>& profile, int segments) {
    MeshData mesh;
    const int rings = static_cast<int>(profile.size());
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j <= segments; ++j) {
            const float angle = 2.0f * std::numbers::pi_v<float> * float(j) / float(segments);
            mesh.positions.push_back({profile[i].radius * std::cos(angle), profile[i].y,
                                      profile[i].radius * std::sin(angle)});
            mesh.normals.push_back(glm::vec3(0));
            mesh.uvs.push_back({float(j) / float(segments), 1.0f - float(i) / float(rings - 1)});
        }
    }
    auto at = [segments](int ring, int j) { return static_cast<uint32_t>(ring * (segments + 1) + j); };
    auto add = [&mesh](uint32_t a, uint32_t b, uint32_t c) {
        const glm::vec3 n = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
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
    return Facet(mesh);
}

std::vector<ProfilePoint> Arc(float centreY, float fromAngle, float toAngle, int steps) {
    std::vector<ProfilePoint> points;
    for (int i = 0; i <= steps; ++i) {
        const float a = fromAngle + (toAngle - fromAngle) * float(i) / float(steps);
        points.push_back({0.5f * std::sin(a), centreY - 0.5f * std::cos(a)});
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
    const glm::vec3 faces[6][2] = {{{1, 0, 0}, {0, 0, -1}}, {{-1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {1, 0, 0}},
                                   {{0, -1, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 0}},  {{0, 0, -1}, {-1, 0, 0}}};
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
    return Revolve({{0, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0, 0.5f}}, segments);
}

MeshData MakeSphere(int segments, int rings) { return Revolve(Arc(0, 0, std::numbers::pi_v<float>, rings), segments); }

MeshData MakeCapsule(int segments, int ringsPerCap) {
    const float half = std::numbers::pi_v<float> * 0.5f;
    std::vector<ProfilePoint> profile = Arc(-0.5f, 0, half, ringsPerCap);
    const std::vector<ProfilePoint> top = Arc(0.5f, half, 2 * half, ringsPerCap);
    profile.insert(profile.end(), top.begin(), top.end());
    return Revolve(profile, segments);
}

MeshData MakeCone(int segments) { return Revolve({{0, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}}, segments); }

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
        case PrimitiveShape::Box: data = MakeBox(); break;
        case PrimitiveShape::Cylinder: data = MakeCylinder(); break;
        case PrimitiveShape::Sphere: data = MakeSphere(); break;
        case PrimitiveShape::Capsule: data = MakeCapsule(); break;
        case PrimitiveShape::Cone: data = MakeCone(); break;
        case PrimitiveShape::Plane: data = MakePlane(); break;
    }
    slot = std::make_shared<const Mesh>(PrimitiveShapeName(shape), std::move(data));
    return slot;
}

}  // namespace engine
