#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

// The built-in shapes, each centred on the origin and one unit across: a 1 × 1 × 1 box; a
// cylinder and a cone of diameter 1 and height 1 (the cone's base at y = -0.5); a sphere of
// diameter 1; a capsule of diameter 1 and height 2; a 1 × 1 plane at y = 0 facing up.
enum class PrimitiveShape { Box, Cylinder, Sphere, Capsule, Cone, Plane };

std::optional<PrimitiveShape> ParsePrimitiveShape(std::string_view name);  // "Box", "Cylinder", ...
const char* PrimitiveShapeName(PrimitiveShape shape);

// With texture coordinates. The box and the plane are flat; the round shapes keep their few
// segments (`segments` around the axis) but shade smoothly across them, sharp only at rims.
MeshData MakeBox();
MeshData MakeCylinder(int segments = 12);
MeshData MakeSphere(int segments = 12, int rings = 8);
MeshData MakeCapsule(int segments = 12, int ringsPerCap = 4);
MeshData MakeCone(int segments = 12);
MeshData MakePlane();

// One shared mesh per shape, made on first use.
std::shared_ptr<const Mesh> PrimitiveMesh(PrimitiveShape shape);

}  // namespace engine
