#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/math/Color.h"

namespace engine {

// Vertices and triangles of a mesh. Triangles wind so that cross(b - a, c - a) points out of
// the surface. `colors` and `uvs` are optional; a morph target, when present, gives one position
// offset per vertex and optionally one normal offset (none: the normals stay).
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;
    std::vector<glm::vec3> morphPositions;
    std::vector<glm::vec3> morphNormals;

    bool HasMorphTarget() const { return !morphPositions.empty(); }
    // Empty when the arrays agree with each other; otherwise what is wrong.
    std::string Validate() const;
};

// A sphere around the mesh, for culling.
struct MeshBounds {
    glm::vec3 centre{0};
    float radius = 0;
};

// An immutable mesh shared by every renderer that draws it; uploaded to the GPU on first use.
class Mesh {
public:
    Mesh(std::string name, MeshData data);
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& Name() const { return _name; }
    const MeshData& Data() const { return _data; }
    const MeshBounds& Bounds() const { return _bounds; }
    int VertexCount() const { return static_cast<int>(_data.positions.size()); }
    int IndexCount() const { return static_cast<int>(_data.indices.size()); }
    // Process-unique, never reused: the renderer's GPU copies are keyed by it.
    uint64_t Id() const { return _id; }

private:
    uint64_t _id;
    std::string _name;
    MeshData _data;
    MeshBounds _bounds;
};

// Gives every corner of every triangle its own vertex with the triangle's normal: the faceted,
// low-poly look. Colours, uvs and morph offsets are carried over (morph normals recomputed).
MeshData Facet(const MeshData& smooth);

// Sets the morph target's normal offsets from its positions: each vertex's normal turns by as much
// as its faces turn, so a faceted surface keeps its facets, a smooth one stays smooth, and vertices
// the morph leaves alone keep their normals exactly.
void RecomputeMorphNormals(MeshData& mesh);

// A morph target that pushes the surface inwards around `centre` (mesh space): points within
// `radius` move towards the inside by up to `depth`, most at the centre. Replaces any target the
// mesh had; normals of the dented surface are recomputed per triangle.
void AddDentTarget(MeshData& mesh, glm::vec3 centre, float radius, float depth);

}  // namespace engine
