/*
 * Builds and checks mesh data on the CPU: bounds, faceted copies, and a dent stored as a morph
 * target of per-vertex offsets. Facet and AddDentTarget prepare a MeshData and both get its morph
 * normals from RecomputeMorphNormals. The Mesh constructor then takes the data, gives it an id and
 * computes bounds that also hold the morphed shape. It does not call Validate, which is left to
 * whoever reads the arrays.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>

#include <glm/geometric.hpp>

namespace engine {

namespace {

uint64_t NextMeshId() {
    // Ids start at 1, and the atomic counter keeps them distinct when meshes are made on several
    // threads.
    static std::atomic<uint64_t> next{1};
    return next++;
}

MeshBounds ComputeBounds(const std::vector<glm::vec3>& positions) {
    MeshBounds bounds;
    if (positions.empty()) return bounds;
    glm::vec3 lo = positions[0], hi = positions[0];
    for (const glm::vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The centre is that of the bounding box, and the radius reaches the farthest vertex from it,
    // so the sphere encloses all vertices but need not be the smallest.
    bounds.centre = (lo + hi) * 0.5f;
    for (const glm::vec3& p : positions)
        bounds.radius = std::max(bounds.radius, glm::length(p - bounds.centre));
    return bounds;
}

glm::vec3 TriangleNormal(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    // A triangle with no area has no direction, so it gets straight up instead of a division by
    // zero.
    return length > 1e-12f ? n / length : glm::vec3(0, 1, 0);
}

}  // namespace

// Each vertex turns by as much as the mean of its triangles' normals turns (area-weighted).
void RecomputeMorphNormals(MeshData& mesh) {
    // Needs normals and morphPositions as long as positions, and indices within range. The cross
    // products are summed unnormalised: their length is twice the triangle's area, which gives the
    // weighting.
    std::vector<glm::vec3> before(mesh.positions.size(), glm::vec3(0)),
        after(mesh.positions.size(), glm::vec3(0));
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t i[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        glm::vec3 p[3], q[3];
        for (int k = 0; k < 3; ++k) {
            p[k] = mesh.positions[i[k]];
            q[k] = p[k] + mesh.morphPositions[i[k]];
        }
        const glm::vec3 base = glm::cross(p[1] - p[0], p[2] - p[0]);
        const glm::vec3 morphed = glm::cross(q[1] - q[0], q[2] - q[0]);
        for (int k = 0; k < 3; ++k) {
            before[i[k]] += base;
            after[i[k]] += morphed;
        }
    }
    mesh.morphNormals.assign(mesh.positions.size(), glm::vec3(0));
    for (size_t v = 0; v < before.size(); ++v) {
        // Vertices whose triangles did not move keep an exact zero offset.
        if (before[v] == after[v]) continue;
        const float lengthBefore = glm::length(before[v]), lengthAfter = glm::length(after[v]);
        if (lengthBefore < 1e-12f || lengthAfter < 1e-12f) continue;
        // Only the change in direction is added, so the mesh's own normals, smooth or hard, are
        // kept as the base. With normal and before both (0,1,0) and after (1,0,0), turned is
        // (1,0,0) and the stored offset is (1,-1,0).
        const glm::vec3 turned = mesh.normals[v] + after[v] / lengthAfter - before[v] / lengthBefore;
        const float length = glm::length(turned);
        if (length > 1e-6f) mesh.morphNormals[v] = turned / length - mesh.normals[v];
    }
}

std::string MeshData::Validate() const {
    const size_t n = positions.size();
    if (n == 0) return "no vertices";
    if (normals.size() != n) return "normals do not match the vertices";
    if (!uvs.empty() && uvs.size() != n) return "texture coordinates do not match the vertices";
    if (!colors.empty() && colors.size() != n) return "colours do not match the vertices";
    if (indices.empty() || indices.size() % 3 != 0)
        return "triangle indices are not a whole number of triangles";
    for (uint32_t i : indices) {
        // The message counts vertices from 1: index 8 in a mesh of 8 reads as "vertex 9 of 8".
        if (i >= n)
            return "a triangle refers to vertex " + std::to_string(i + 1) + " of " + std::to_string(n);
    }
    if (!morphPositions.empty() && morphPositions.size() != n)
        return "morph target does not match the vertices";
    if (!morphNormals.empty() && morphNormals.size() != morphPositions.size()) {
        return "morph normals do not match the morph target";
    }
    return {};
}

Mesh::Mesh(std::string name, MeshData data)
    : _id(NextMeshId()), _name(std::move(name)), _data(std::move(data)) {
    if (_data.uvs.empty()) _data.uvs.assign(_data.positions.size(), glm::vec2(0));
    _bounds = ComputeBounds(_data.positions);
    if (_data.HasMorphTarget()) {
        std::vector<glm::vec3> morphed = _data.positions;
        for (size_t i = 0; i < morphed.size(); ++i) morphed[i] += _data.morphPositions[i];
        const MeshBounds dented = ComputeBounds(morphed);
        // Widens the sphere around the unmorphed centre: if the dented centre lies 0.5 away with
        // radius 2, it must reach 2.5. Any straight blend between the two shapes then stays inside
        // as well.
        _bounds.radius =
            std::max(_bounds.radius, glm::length(dented.centre - _bounds.centre) + dented.radius);
    }
}

// Gives each triangle three vertices of its own, so corners no longer share a normal: a cube of 8
// corners and 12 triangles becomes 36 vertices. Morph normals are recomputed because the smooth
// ones belong to shared corners.
MeshData Facet(const MeshData& smooth) {
    MeshData flat;
    const bool hasUv = !smooth.uvs.empty(), hasColor = !smooth.colors.empty(),
               hasMorph = smooth.HasMorphTarget();
    for (size_t t = 0; t + 2 < smooth.indices.size(); t += 3) {
        const uint32_t i[3] = {smooth.indices[t], smooth.indices[t + 1], smooth.indices[t + 2]};
        const glm::vec3 n =
            TriangleNormal(smooth.positions[i[0]], smooth.positions[i[1]], smooth.positions[i[2]]);
        for (uint32_t k : i) {
            flat.indices.push_back(static_cast<uint32_t>(flat.positions.size()));
            flat.positions.push_back(smooth.positions[k]);
            flat.normals.push_back(n);
            if (hasUv) flat.uvs.push_back(smooth.uvs[k]);
            if (hasColor) flat.colors.push_back(smooth.colors[k]);
            if (hasMorph) flat.morphPositions.push_back(smooth.morphPositions[k]);
        }
    }
    if (hasMorph) RecomputeMorphNormals(flat);
    return flat;
}

// Replaces any morph target the mesh had. Vertices within `radius` of `centre` are pushed towards
// the middle of the mesh's bounds, not towards `centre`.
void AddDentTarget(MeshData& mesh, glm::vec3 centre, float radius, float depth) {
    const MeshBounds bounds = ComputeBounds(mesh.positions);
    mesh.morphPositions.assign(mesh.positions.size(), glm::vec3(0));
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec3 p = mesh.positions[i];
        const float distance = glm::length(p - centre);
        // Also keeps a zero radius from reaching the division below.
        if (distance >= radius) continue;
        const float falloff = 1.0f - distance / radius;
        glm::vec3 inwards = bounds.centre - p;
        const float length = glm::length(inwards);
        inwards = length > 1e-6f ? inwards / length : -mesh.normals[i];
        // A smoothstep curve: the full depth at the centre, half of it at half the radius, and a
        // gentle fade to nothing at the rim.
        mesh.morphPositions[i] = inwards * depth * falloff * falloff * (3.0f - 2.0f * falloff);
    }
    RecomputeMorphNormals(mesh);
}

}  // namespace engine
