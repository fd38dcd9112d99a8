#pragma once
// GLSL of the 3D pass. Light is worked out per vertex (a sun, a lamp over the court, sky and
// ground ambient, Blinn highlights in Schlick's cheap form, distance haze) and only the
// texture is read per pixel (a plain surface's whole colour is worked out per vertex): on a software renderer every instruction per pixel counts, and
// the renderer subdivides large surfaces so the lamp's falloff still reads across them.
// Colours are lit in linear light with gamma 2: squared on the way in, the square root taken
// on the way out. Separate programs rather than branches (a GPU emulated on the CPU runs
// both sides of a branch): lit surfaces with or without a texture, glowing ones (the ceiling
// lights) and the ball's soft shadow.
// Each source is written once, without a version line: GlProgram puts the prelude of the
// context's GLSL before it (shader_prelude.h), so the same text serves desktop GL 3.3 core
// and OpenGL ES 3.0 / WebGL 2. Keep to what both have: explicit float literals, no
// implicit int-to-float conversions.
namespace rf::scene_shaders {

// The light at a vertex, shared by the lit programs' vertex shaders (each adds its own main).
inline constexpr const char* kLighting = R"(
uniform mat4 u_view_proj;
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
uniform vec2 u_uv_scale;
uniform vec4 u_color;            // the material, linear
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
uniform float u_glow;            // 1: shown as it is, unlit
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv;
in vec4 a_paint;

// x^n, nearly: Schlick's rational form, one division instead of pow.
float highlight(float x, float n) { return x / (n - n * x + x); }

// The vertex's colour in linear light: `diffuse` is what a texture is multiplied by, `added`
// (highlight and haze) comes after.
void light_vertex(vec4 world, out vec3 diffuse, out vec3 added) {
    vec3 n = normalize(u_normal_matrix * a_normal);
    vec3 paint = a_paint.rgb * a_paint.rgb;
    vec3 base = mix(paint, u_color.rgb, a_paint.a);
    vec3 to_eye = u_eye - world.xyz;
    float dist = length(to_eye);
    vec3 view = to_eye / max(dist, 1e-4);
    vec3 to_lamp = u_lamp_pos - world.xyz;
    float lamp_dist2 = dot(to_lamp, to_lamp);
    vec3 lamp_dir = to_lamp * inversesqrt(max(lamp_dist2, 1e-8));
    float lamp_fall = 1.0 / (1.0 + lamp_dist2 * 0.018);
    float sun = max(dot(n, u_sun_dir), 0.0);
    float lamp = max(dot(n, lamp_dir), 0.0) * lamp_fall;
    vec3 ambient = mix(u_ground, u_sky, n.y * 0.5 + 0.5);
    vec3 light = mix(ambient + u_sun_color * sun + u_lamp_color * lamp, vec3(1.0), u_glow);
    float spec = (sun > 0.0 ? highlight(max(dot(n, normalize(view + u_sun_dir)), 0.0), u_shininess) * 0.6 : 0.0)
               + (lamp > 0.0 ? highlight(max(dot(n, normalize(view + lamp_dir)), 0.0), u_shininess) * 1.6 * lamp_fall : 0.0);
    float fog = 1.0 / (1.0 + dist * u_fog_density + dist * dist * u_fog_density * u_fog_density * 0.5);
    diffuse = base * light * fog;
    added = (vec3(1.0, 0.97, 0.92) * spec * u_specular * (1.0 - u_glow)) * fog + u_fog_color * (1.0 - fog);
}
)";

// A textured surface: the light is multiplied by the texture per pixel.
inline constexpr const char* kTexturedVertexMain = R"(
out vec2 v_uv;
out vec3 v_diffuse;      // what the texture is multiplied by
out vec3 v_added;        // highlight and haze, added after
out float v_textured;    // how much of the texture shows (a paddle's handle: none)
out float v_alpha;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    light_vertex(world, v_diffuse, v_added);
    v_textured = a_paint.a;
    v_alpha = mix(1.0, u_color.a, a_paint.a);
    v_uv = a_uv * u_uv_scale;
    gl_Position = u_view_proj * world;
}
)";

// A plain surface: its colour is finished at the vertex, gamma and all, and only
// interpolated per pixel. Between vertices the gamma curve is followed by a straight line,
// which the cuts of big surfaces keep within a level or two of 255; the pixels shade with
// one varying instead of four and no square root.
inline constexpr const char* kPlainVertexMain = R"(
out vec4 v_color;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    vec3 diffuse, added;
    light_vertex(world, diffuse, added);
    v_color = vec4(sqrt(diffuse + added), mix(1.0, u_color.a, a_paint.a));
    gl_Position = u_view_proj * world;
}
)";

inline constexpr const char* kTexturedFragment = R"(
uniform sampler2D u_texture;
in vec2 v_uv;
in vec3 v_diffuse;
in vec3 v_added;
in float v_textured;
in float v_alpha;
out vec4 frag;
void main() {
    vec4 t = texture(u_texture, v_uv);
    vec3 tex = mix(vec3(1.0), t.rgb * t.rgb, v_textured);
    frag = vec4(sqrt(tex * v_diffuse + v_added), v_alpha * mix(1.0, t.a, v_textured));
}
)";

inline constexpr const char* kPlainFragment = R"(
in vec4 v_color;
out vec4 frag;
void main() { frag = v_color; }
)";

inline constexpr const char* kShadowVertex = R"(
uniform mat4 u_view_proj;
uniform mat4 u_model;
in vec3 a_position;
in vec2 a_uv;
out vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = u_view_proj * (u_model * vec4(a_position, 1.0));
}
)";

inline constexpr const char* kShadowFragment = R"(
in vec2 v_uv;
out vec4 frag;
uniform vec4 u_color;   // alpha: the shadow's darkness at its centre
void main() {
    float edge = 1.0 - clamp(length(v_uv * 2.0 - 1.0), 0.0, 1.0);
    frag = vec4(0.0, 0.0, 0.0, u_color.a * edge * sqrt(edge));
}
)";

}  // namespace rf::scene_shaders
