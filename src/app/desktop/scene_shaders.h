#pragma once
// GLSL of the 3D pass: one program lights every surface (a sun, a lamp over the court and a
// sky/ground ambient, in linear colour with gamma applied at the end), draws the glowing
// ceiling strips unlit and the ball's shadow as a soft disc.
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
out vec4 v_paint;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = u_normal_matrix * a_normal;
    v_uv = a_uv * u_uv_scale;
    v_paint = a_paint;
    gl_Position = u_view_proj * world;
}
)";

inline constexpr const char* kFragment = R"(#version 330 core
uniform int u_mode;              // 0 lit, 1 glowing, 2 soft shadow disc
uniform vec4 u_color;            // linear
uniform sampler2D u_texture;
uniform int u_textured;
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
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_paint;
out vec4 frag;

vec3 to_screen(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }

void main() {
    if (u_mode == 2) {
        float r = length(v_uv * 2.0 - 1.0);
        float a = u_color.a * pow(clamp(1.0 - r, 0.0, 1.0), 1.5);
        frag = vec4(0.0, 0.0, 0.0, a);
        return;
    }
    vec4 material = u_color;
    if (u_textured == 1) material *= texture(u_texture, v_uv);
    vec3 paint = pow(v_paint.rgb, vec3(2.2));
    vec3 base = mix(paint, material.rgb, v_paint.a);
    float alpha = mix(1.0, material.a, v_paint.a);
    float dist = length(u_eye - v_world);
    float fog = exp(-dist * u_fog_density);
    if (u_mode == 1) {
        frag = vec4(to_screen(mix(u_fog_color, base, fog)), alpha);
        return;
    }
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 view = (u_eye - v_world) / max(dist, 1e-4);

    vec3 to_lamp = u_lamp_pos - v_world;
    float lamp_dist = length(to_lamp);
    vec3 lamp_dir = to_lamp / max(lamp_dist, 1e-4);
    float lamp_fall = 1.0 / (1.0 + lamp_dist * lamp_dist * 0.018);

    float sun = max(dot(n, u_sun_dir), 0.0);
    float lamp = max(dot(n, lamp_dir), 0.0) * lamp_fall;
    vec3 ambient = mix(u_ground, u_sky, n.y * 0.5 + 0.5);
    vec3 light = ambient + u_sun_color * sun + u_lamp_color * lamp;

    float spec = 0.0;
    if (sun > 0.0) spec += pow(max(dot(n, normalize(view + u_sun_dir)), 0.0), u_shininess) * 0.6;
    if (lamp > 0.0) spec += pow(max(dot(n, normalize(view + lamp_dir)), 0.0), u_shininess) * lamp_fall * 1.6;
    vec3 color = base * light + vec3(1.0, 0.97, 0.92) * spec * u_specular;
    frag = vec4(to_screen(mix(u_fog_color, color, fog)), alpha);
}
)";

}  // namespace rf::scene_shaders
