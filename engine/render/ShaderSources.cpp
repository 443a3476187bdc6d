#include "engine/render/ShaderSources.h"

namespace engine::shaders {

const char* const litVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec3 a_morphPosition;
layout(location = 5) in vec3 a_morphNormal;

uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform mat3 u_normalMatrix;
uniform float u_morphWeight;
uniform vec2 u_uvScale;
uniform vec2 u_uvOffset;

out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_worldPosition;

void main() {
    vec3 position = a_position + a_morphPosition * u_morphWeight;
    vec3 normal = a_normal + a_morphNormal * u_morphWeight;
    vec4 world = u_model * vec4(position, 1.0);
    v_worldPosition = world.xyz;
    v_normal = u_normalMatrix * normal;
    v_uv = a_uv * u_uvScale + u_uvOffset;
    v_color = a_color;
    gl_Position = u_viewProjection * world;
}
)";

// Soft shading: diffuse light wrapped a little past the terminator and a sky-over-ground
// ambient, so faces turned away from the light still read as shapes, then linear fog.
const char* const litFragment = R"(
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_worldPosition;

uniform vec4 u_color;
uniform sampler2D u_texture;
uniform float u_useTexture;
uniform float u_unlit;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_cameraPosition;
uniform vec3 u_fogColor;
uniform vec3 u_fog;

out vec4 fragColor;

void main() {
    vec4 base = u_color * v_color;
    if (u_useTexture > 0.5) base *= texture(u_texture, v_uv);
    vec3 n = normalize(v_normal);
    float wrap = 0.3;
    float diffuse = clamp((dot(n, u_toLight) + wrap) / (1.0 + wrap), 0.0, 1.0);
    vec3 ambient = u_ambient * mix(0.7, 1.1, 0.5 + 0.5 * n.y);
    vec3 lit = base.rgb * (ambient + u_lightColor * diffuse);
    vec3 color = mix(lit, base.rgb, u_unlit);
    float fog = u_fog.z * clamp((length(v_worldPosition - u_cameraPosition) - u_fog.x) / (u_fog.y - u_fog.x), 0.0, 1.0);
    fragColor = vec4(mix(color, u_fogColor, fog), base.a);
}
)";

const char* const spriteVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;

uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform vec3 u_cameraPosition;
uniform vec3 u_fog;

out vec2 v_uv;
out vec4 v_color;
out float v_fog;

void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_uv = a_uv;
    v_color = a_color;
    v_fog = u_fog.z * clamp((length(world.xyz - u_cameraPosition) - u_fog.x) / (u_fog.y - u_fog.x), 0.0, 1.0);
    gl_Position = u_viewProjection * world;
}
)";

// Quads of the 2D layer, world canvases and particles; particles round their quad into a
// soft-edged disc.
const char* const spriteFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in float v_fog;

uniform sampler2D u_texture;
uniform float u_disc;
uniform vec3 u_fogColor;

out vec4 fragColor;

void main() {
    vec4 color = v_color * texture(u_texture, v_uv);
    if (u_disc > 0.5) {
        float r = length(v_uv * 2.0 - 1.0);
        color.a *= 1.0 - smoothstep(0.55, 1.0, r);
    }
    if (color.a <= 0.002) discard;
    fragColor = vec4(mix(color.rgb, u_fogColor, v_fog), color.a);
}
)";

}  // namespace engine::shaders
