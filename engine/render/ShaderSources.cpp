#include "engine/render/ShaderSources.h"

namespace engine::shaders {

// Lighting is worked out per vertex (on low-poly surfaces the faces are flat, so the result is
// the same), leaving the fragments only the shadow lookup, the tone curve and the fog: under a
// software rasteriser the fragments are where a frame's time goes.
//
// Soft shading: diffuse sunlight wrapped a little past the terminator, a sky-over-ground ambient
// (cool from above, warmer and darker from below), and a faint rim of sky light on edges turned
// away from the camera so shapes stand off what is behind them.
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
uniform vec4 u_color;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_rimColor;
uniform vec3 u_cameraPosition;
uniform mat4 u_shadowMatrix;
uniform float u_shadowNormalOffset;

out vec2 v_uv;
out vec4 v_color;
out vec3 v_fromCamera;
out vec3 v_shadowPosition;
out vec3 v_skyLight;
out vec3 v_sunLight;

void main() {
    vec3 position = a_position + a_morphPosition * u_morphWeight;
    vec4 world = u_model * vec4(position, 1.0);
    vec3 n = normalize(u_normalMatrix * (a_normal + a_morphNormal * u_morphWeight));
    // The material's colour is one per mesh, so it is the same multiplied in here or per pixel,
    // and so is the offset from the camera that the fog measures; with both here a frame of the
    // town under a software rasteriser costs about a tenth less.
    v_fromCamera = world.xyz - u_cameraPosition;
    v_uv = a_uv * u_uvScale + u_uvOffset;
    v_color = a_color * u_color;

    float wrap = 0.3;
    v_sunLight = u_lightColor * clamp((dot(n, u_toLight) + wrap) / (1.0 + wrap), 0.0, 1.0);
    vec3 ambient = u_ambient * mix(vec3(0.7, 0.66, 0.6), vec3(1.08, 1.08, 1.12), 0.5 + 0.5 * n.y);
    float facing = 1.0 - clamp(dot(n, normalize(u_cameraPosition - world.xyz)), 0.0, 1.0);
    v_skyLight = ambient + u_rimColor * (0.35 * facing * facing * facing * (1.0 - max(n.y, 0.0)));

    // Looked up a little off the surface, along its normal, so it does not shadow itself.
    v_shadowPosition = (u_shadowMatrix * vec4(world.xyz + n * u_shadowNormalOffset, 1.0)).xyz;
    gl_Position = u_viewProjection * world;
}
)";

const char* const litFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec3 v_fromCamera;
in vec3 v_shadowPosition;
in vec3 v_skyLight;
in vec3 v_sunLight;

uniform sampler2D u_texture;
uniform float u_unlit;
uniform vec3 u_fogColor;
uniform vec3 u_fogRamp;  // the fog at distance d is clamp(d x + y) times z
uniform sampler2DShadow u_shadowMap;
uniform float u_shadowStrength;

out vec4 fragColor;

// Light past 1 is brought back along the colour's own hue: the brightest channel eases towards 1
// and the others keep their proportion to it, where clipping each channel would turn orange to
// yellow and yellow to lemon.
vec3 Tone(vec3 c) {
    const float knee = 0.8;
    float brightest = max(max(c.r, c.g), c.b);
    float over = max(brightest - knee, 0.0) / (1.0 - knee);
    float eased = knee + (1.0 - knee) * over / (1.0 + over);
    return brightest > knee ? c * (eased / brightest) : c;
}

void main() {
    vec4 base = v_color;
#ifdef TEXTURED
    base *= texture(u_texture, v_uv);
#endif
    // The map's filtered lookup blends four texels for a soft edge; outside the mapped region,
    // and fading towards its border, everything is in the sun.
    vec3 p = v_shadowPosition;
    vec2 edge = abs(p.xy * 2.0 - 1.0);
    float open = max(smoothstep(0.85, 1.0, max(edge.x, edge.y)), step(1.0, p.z));
    float sun = 1.0 - u_shadowStrength * (1.0 - max(texture(u_shadowMap, p), open));
    vec3 lit = Tone(base.rgb * (v_skyLight + v_sunLight * sun));
    vec3 color = mix(lit, base.rgb, u_unlit);
    float fog = u_fogRamp.z * clamp(length(v_fromCamera) * u_fogRamp.x + u_fogRamp.y, 0.0, 1.0);
    fragColor = vec4(mix(color, u_fogColor, fog), base.a);
}
)";

// Depth as the sun sees it, for the shadow map.
const char* const shadowVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec3 a_morphPosition;

uniform mat4 u_model;
uniform mat4 u_lightViewProjection;
uniform float u_morphWeight;

void main() {
    gl_Position = u_lightViewProjection * (u_model * vec4(a_position + a_morphPosition * u_morphWeight, 1.0));
}
)";

const char* const shadowFragment = R"(
void main() {}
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
