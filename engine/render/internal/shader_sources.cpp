/*
 * GLSL source for three programs: instanced meshes, textured quads and the sky. Each vertex string
 * passes values to its fragment partner through matching out and in names, so the two must be
 * edited together. Attribute locations and uniform names are also a contract with the C++ side: a
 * uniform lookup that finds no match gives -1, and setting that location is silently ignored.
 */
#include "engine/render/internal/shader_sources.h"

namespace eng::gfx::shaders {

// With an x axis scaled by 2, a normal of (1, 0, 0) becomes 2 / 4 = 0.5, which is the 1/2 an
// inverse transpose would give. The floor of 1e-8 covers an axis scaled to zero. The result is not
// unit length; the fragment shader normalizes it.
const char* const kMeshVertex = R"(layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_model0;
layout(location = 5) in vec4 a_model1;
layout(location = 6) in vec4 a_model2;
layout(location = 7) in vec4 a_model3;
uniform mat4 u_viewProj;
uniform vec4 u_uvTransform; // scale xy, offset zw
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec4 world = model * vec4(a_position, 1.0);
    // Inverse transpose for rotation times scale: divide by the squared axis lengths.
    mat3 m = mat3(model);
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    v_normal = m * (a_normal / max(s2, vec3(1e-8)));
    v_worldPos = world.xyz;
    v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
    v_color = a_color;
    gl_Position = u_viewProj * world;
}
)";

// Light multiplies the base colour, emission is added afterwards so that it shows in the dark, and
// fog comes last and leaves alpha alone. Point lights fade with the square of the remaining range:
// at distance 5 of a range of 10 that is 0.5 * 0.5 = 0.25. The normal is flipped on back faces so
// the side being looked at is the one lit.
const char* const kMeshFragment = R"(precision highp float;
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform float u_lit;
uniform float u_alphaCutoff;
uniform vec3 u_lightDir;   // towards the light
uniform vec3 u_lightColor; // colour times intensity; black when there is none
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform vec4 u_pointPosRange[4];
uniform vec3 u_pointColor[4];
uniform int u_pointCount;
uniform vec3 u_cameraPos;
uniform vec4 u_fogColor; // alpha: 1 fog on, 0 off
uniform vec2 u_fogRange; // start, 1 / (end - start)
out vec4 fragColor;
void main() {
    vec4 base = texture(u_texture, v_uv) * u_color * v_color;
#ifdef ALPHA_CUTOFF
    // Only the cut-out variant may discard: discarding turns off early depth rejection.
    if (base.a < u_alphaCutoff) discard;
#endif
    vec3 rgb = base.rgb;
    if (u_lit > 0.5) {
        vec3 n = normalize(v_normal);
        if (!gl_FrontFacing) n = -n;
        vec3 light = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
        light += u_lightColor * max(dot(n, u_lightDir), 0.0);
        for (int i = 0; i < 4; ++i) {
            if (i >= u_pointCount) break;
            vec3 d = u_pointPosRange[i].xyz - v_worldPos;
            float dist = length(d);
            float fall = clamp(1.0 - dist / u_pointPosRange[i].w, 0.0, 1.0);
            light += u_pointColor[i] * (fall * fall) * max(dot(n, d / max(dist, 1e-4)), 0.0);
        }
        rgb *= light;
    }
    rgb += u_emission;
    float fog = clamp((distance(v_worldPos, u_cameraPos) - u_fogRange.x) * u_fogRange.y, 0.0, 1.0);
    rgb = mix(rgb, u_fogColor.rgb, fog * u_fogColor.a);
    fragColor = vec4(rgb, base.a);
}
)";

// Positions arrive finished, without a model matrix. The same shader serves world-space quads and
// the UI, depending on whether u_viewProj holds a camera matrix or a pixel projection.
const char* const kQuadVertex = R"(layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
out vec3 v_worldPos;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_worldPos = a_position;
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// The mode is a float, so it is compared at the midpoints 0.5 and 1.5. At a fog amount of 0.75,
// mode 2 keeps a quarter of the colour. Alpha is unchanged in all modes.
const char* const kQuadFragment = R"(precision highp float;
in vec3 v_worldPos;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec3 u_cameraPos;
uniform vec4 u_fogColor;
uniform vec2 u_fogRange;
uniform float u_fogMode; // 0 none, 1 towards the fog colour, 2 towards nothing (additive)
out vec4 fragColor;
void main() {
    vec4 c = texture(u_texture, v_uv) * v_color;
    if (u_fogMode > 0.5) {
        float fog = clamp((distance(v_worldPos, u_cameraPos) - u_fogRange.x) * u_fogRange.y, 0.0, 1.0);
        if (u_fogMode > 1.5)
            c.rgb *= 1.0 - fog;
        else
            c.rgb = mix(c.rgb, u_fogColor.rgb, fog);
    }
    fragColor = c;
}
)";

// The corners are (-1,-1), (3,-1) and (-1,3); the long edge passes through (1,1), so the whole
// viewport is covered.
const char* const kSkyVertex = R"(
uniform mat4 u_invViewProj;
uniform vec3 u_cameraPos;
out vec2 v_ndc;
out vec3 v_direction;
void main() {
    // One triangle that covers the viewport. The far-plane point is affine in screen position,
    // so the view direction can be interpolated instead of unprojected per pixel.
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 far = u_invViewProj * vec4(p, 1.0, 1.0);
    v_direction = far.xyz / far.w - u_cameraPos;
    v_ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The direction is normalized per pixel because interpolation changes its length. Orthographic
// rays are parallel and would give a single colour, so screen height is used instead. Powers below
// one leave the horizon colour quickly: at y = 0.25 the mix is already about 0.44 towards the top.
// The two branches also keep pow from getting a negative base.
const char* const kSkyFragment = R"(
precision highp float;
in vec2 v_ndc;
in vec3 v_direction;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;
uniform float u_orthographic;
out vec4 fragColor;
void main() {
    float y = u_orthographic > 0.5 ? v_ndc.y : normalize(v_direction).y;
    vec3 c = y >= 0.0 ? mix(u_horizon, u_top, pow(y, 0.6)) : mix(u_horizon, u_bottom, pow(-y, 0.4));
    fragColor = vec4(c, 1.0);
}
)";

} // namespace eng::gfx::shaders
