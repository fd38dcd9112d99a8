#pragma once
// GLSL of the 3D pass. Colours are lit in linear light with gamma 2: colours and textures are
// squared on the way in and the square root is taken on the way out, which keeps a software
// renderer's per-pixel work small (no pow or exp per pixel, no branches: a GPU emulated on
// the CPU runs both sides of a branch). Three programs: lit surfaces (a sun, a lamp over the
// court, sky and ground ambient, Blinn highlights in Schlick's cheap form, distance haze),
// glowing ones (the ceiling lights) and the ball's soft shadow.
namespace rf::scene_shaders {

inline constexpr const char* kVertex = R"(#version 330 core
uniform mat4 u_view_proj;
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
uniform vec2 u_uv_scale;
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv;
in vec4 a_paint;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_paint;   // rgb in linear light
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = u_normal_matrix * a_normal;
    v_uv = a_uv * u_uv_scale;
    v_paint = vec4(a_paint.rgb * a_paint.rgb, a_paint.a);
    gl_Position = u_view_proj * world;
}
)";

/// The surface's colour before lighting: the material (colour times texture) or the paint.
inline constexpr const char* kBase = R"(
uniform vec4 u_color;            // linear
uniform sampler2D u_texture;
uniform float u_textured;        // 0 or 1
vec4 base_color() {
    vec4 t = texture(u_texture, v_uv);
    t.rgb *= t.rgb;
    vec4 material = u_color * mix(vec4(1.0), t, u_textured);
    return vec4(mix(v_paint.rgb, material.rgb, v_paint.a), mix(1.0, material.a, v_paint.a));
}
)";

inline constexpr const char* kLitFragment = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_paint;
out vec4 frag;
uniform vec3 u_eye;
uniform vec3 u_sun_dir;          // toward the sun
uniform vec3 u_sun_color;
uniform vec3 u_lamp_pos;
uniform vec3 u_lamp_color;
uniform vec3 u_sky;
uniform vec3 u_ground;
uniform float u_specular;
uniform float u_shininess;
uniform vec3 u_fog_color;
uniform float u_fog_density;
%BASE%
// x^n, nearly: Schlick's rational form, one division instead of pow.
float highlight(float x, float n) { return x / (n - n * x + x); }
void main() {
    vec4 base = base_color();
    vec3 n = normalize(v_normal);
    n = gl_FrontFacing ? n : -n;
    vec3 to_eye = u_eye - v_world;
    float dist = length(to_eye);
    vec3 view = to_eye / max(dist, 1e-4);
    vec3 to_lamp = u_lamp_pos - v_world;
    float lamp_dist2 = dot(to_lamp, to_lamp);
    vec3 lamp_dir = to_lamp * inversesqrt(max(lamp_dist2, 1e-8));
    float lamp_fall = 1.0 / (1.0 + lamp_dist2 * 0.018);
    float sun = max(dot(n, u_sun_dir), 0.0);
    float lamp = max(dot(n, lamp_dir), 0.0) * lamp_fall;
    vec3 ambient = mix(u_ground, u_sky, n.y * 0.5 + 0.5);
    vec3 light = ambient + u_sun_color * sun + u_lamp_color * lamp;
    float spec = highlight(max(dot(n, normalize(view + u_sun_dir)), 0.0), u_shininess) * 0.6 * step(0.0001, sun)
               + highlight(max(dot(n, normalize(view + lamp_dir)), 0.0), u_shininess) * 1.6 * lamp_fall * step(0.0001, lamp);
    vec3 color = base.rgb * light + vec3(1.0, 0.97, 0.92) * spec * u_specular;
    float fog = 1.0 / (1.0 + dist * u_fog_density + dist * dist * u_fog_density * u_fog_density * 0.5);
    frag = vec4(sqrt(max(mix(u_fog_color, color, fog), vec3(0.0))), base.a);
}
)";

inline constexpr const char* kGlowFragment = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_paint;
out vec4 frag;
%BASE%
void main() {
    vec4 base = base_color();
    frag = vec4(sqrt(base.rgb), base.a);
}
)";

inline constexpr const char* kShadowFragment = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_paint;
out vec4 frag;
uniform vec4 u_color;   // alpha: the shadow's darkness at its centre
void main() {
    float r = clamp(length(v_uv * 2.0 - 1.0), 0.0, 1.0);
    float edge = 1.0 - r;
    frag = vec4(0.0, 0.0, 0.0, u_color.a * edge * sqrt(edge));
}
)";

}  // namespace rf::scene_shaders
