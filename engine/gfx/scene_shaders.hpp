/*
 * Supplies the GLSL of the surface, shadow, sky and post passes as strings to be joined into
 * programs. Surface mains fill globals, then call the material's vertex() or fragment(), so the
 * heads declaring those globals must precede the material's code and the mains follow it. The
 * Frame block holds only mat4 and vec4 members, so std140 adds no padding: four matrices and
 * twelve vectors take 448 bytes, which the uploading side must match in order. Surfaces and sky
 * may write colours above 1; the post pass brings them into 0..1. Sky and post cover the screen
 * with one triangle made from gl_VertexID, without vertex attributes.
 */
#pragma once
// GLSL of the 3D layer. A program is the vertex and fragment heads below,
// the material's own code (a surface shader, or the standard material's
// code) and the mains; #defines pick the variant.

namespace eng::shaders {

// Per-frame values, shared by every program (std140, binding 0).
inline constexpr const char* kFrameBlock = R"(
layout(std140) uniform Frame {
    mat4 u_view;
    mat4 u_view_projection;
    mat4 u_inv_view;
    mat4 u_shadow_matrix;
    vec4 u_camera;         // position, time
    vec4 u_light_dir;      // toward the light, shadows on
    vec4 u_light_color;    // linear colour times energy
    vec4 u_ambient_up;     // the sky's light on surfaces facing up, sideways and down
    vec4 u_ambient_side;
    vec4 u_ambient_down;
    vec4 u_sky_top;        // linear colours times the sky's energy; the w of the first two: sky and ground curves
    vec4 u_sky_horizon;
    vec4 u_ground_horizon;
    vec4 u_ground_bottom;
    vec4 u_fog;            // linear colour, density (0: off)
    vec4 u_shadow;         // texel size, blur in texels, normal offset, depth bias
};
)";

// The capitalised names are plain globals, so a material's vertex() can read and change them
// between the setup and the projection in kVertexMain. The attribute locations are a contract with
// whatever binds the mesh buffers, and the out variables must keep the same names and types as the
// in variables of kFragmentHead or the program fails to link. INSTANCED and PALETTE have to be
// defined ahead of this text, since both the head and the main test them. Five texels for each of
// 256 instances make a texture row 1280 texels wide. v_origin is flat because it is a property of
// the whole instance, not of a point on the triangle.
inline constexpr const char* kVertexHead = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in vec2 a_uv2;
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
#if defined(INSTANCED) || defined(PALETTE)
uniform highp sampler2D u_instances;  // five texels per instance, 256 instances to a row
#endif
#ifdef PALETTE
layout(location = 5) in float a_part;  // the row of this vertex's part
#endif
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
out vec2 v_uv2;
out vec4 v_custom;
flat out vec3 v_origin;
vec3 VERTEX;
vec3 NORMAL;
vec4 COLOR;
vec2 UV;
vec2 UV2;
vec4 INSTANCE_CUSTOM;
int INSTANCE_ID;
mat4 MODEL_MATRIX;
mat4 VIEW_MATRIX;
vec3 CAMERA_POSITION;
float TIME;
)";

// Row 300 of u_instances starts at texel (220, 1): 300 & 255 is 44, times 5, and 300 >> 8 is 1.
// Its first three texels are matrix rows, while mat4() takes columns, hence the x, y, z, w order.
// Adding 0.5 to a_part rounds it, so 2.9999 still selects part 3. The position uses the local
// model, so changing MODEL_MATRIX in vertex() does not move anything, but changing VERTEX does.
// Billboards keep the scale, taken from the column lengths, and drop the rotation; BILLBOARD_Y
// borrows the camera's flattened back axis when the camera is straight above or below. vertex() is
// called in every variant, so the joined text must define it.
inline constexpr const char* kVertexMain = R"(
void main() {
    VERTEX = a_position;
    NORMAL = a_normal;
    COLOR = a_color;
    UV = a_uv;
    UV2 = a_uv2;
    INSTANCE_CUSTOM = vec4(0.0);
    INSTANCE_ID = gl_InstanceID;
    mat4 model = u_model;
#if defined(INSTANCED) || defined(PALETTE)
#ifdef INSTANCED
    int row = gl_InstanceID;
#else
    int row = int(a_part + 0.5);
#endif
    ivec2 at = ivec2((row & 255) * 5, row >> 8);
    vec4 r0 = texelFetch(u_instances, at, 0);
    vec4 r1 = texelFetch(u_instances, at + ivec2(1, 0), 0);
    vec4 r2 = texelFetch(u_instances, at + ivec2(2, 0), 0);
    model = model * mat4(r0.x, r1.x, r2.x, 0.0, r0.y, r1.y, r2.y, 0.0, r0.z, r1.z, r2.z, 0.0, r0.w, r1.w, r2.w, 1.0);
    COLOR *= texelFetch(u_instances, at + ivec2(3, 0), 0);
    INSTANCE_CUSTOM = texelFetch(u_instances, at + ivec2(4, 0), 0);
#endif
    MODEL_MATRIX = model;
    VIEW_MATRIX = u_view;
    CAMERA_POSITION = u_camera.xyz;
    TIME = u_camera.w;
    vertex();
    vec3 world;
    vec3 n;
#if defined(BILLBOARD_ON) || defined(BILLBOARD_Y)
    vec3 origin = model[3].xyz;
    vec3 size = vec3(length(model[0].xyz), length(model[1].xyz), length(model[2].xyz));
#ifdef BILLBOARD_ON
    vec3 right = u_inv_view[0].xyz, up = u_inv_view[1].xyz, back = u_inv_view[2].xyz;
#else
    vec3 up = vec3(0.0, 1.0, 0.0);
    vec3 back = u_camera.xyz - origin;
    back.y = 0.0;
    back = dot(back, back) > 1e-8 ? normalize(back) : normalize(vec3(u_inv_view[2].x, 0.0, u_inv_view[2].z) + vec3(0.0, 0.0, 1e-4));
    vec3 right = cross(up, back);
#endif
    world = origin + right * (VERTEX.x * size.x) + up * (VERTEX.y * size.y) + back * (VERTEX.z * size.z);
    n = normalize(right * NORMAL.x + up * NORMAL.y + back * NORMAL.z);
#else
    world = (model * vec4(VERTEX, 1.0)).xyz;
#if defined(INSTANCED) || defined(PALETTE)
    n = normalize(transpose(inverse(mat3(model))) * NORMAL);
#else
    n = normalize(u_normal_matrix * NORMAL);
#endif
#endif
    v_world = world;
    v_normal = n;
    v_color = COLOR;
    v_uv = UV;
    v_uv2 = UV2;
    v_custom = INSTANCE_CUSTOM;
    v_origin = model[3].xyz;
#ifdef SHADOW
    gl_Position = u_shadow_matrix * vec4(world, 1.0);
#else
    gl_Position = u_view_projection * vec4(world, 1.0);
#endif
}
)";

// The mains set every surface value before fragment() runs, so a material writes only what it
// changes. The default SPECULAR of 0.5 gives a non-metal a reflectance of 0.16 * 0.5 * 0.5 = 0.04.
// kFragmentMain turns NORMAL toward the viewer on back faces; kShadowDiscardMain does not. Points
// outside the shadow map count as lit. With a blur of 1 the shadow taps lie half a texel apart,
// reaching 0.75 texels to each side. Fog of density 0.01 covers 1 - exp(-1), about 63 percent, at
// distance 100; additive surfaces fade to black instead of the fog colour, which would otherwise
// be added on top of the background.
inline constexpr const char* kFragmentHead = R"(
uniform highp sampler2DShadow u_shadow_map;
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
in vec2 v_uv2;
in vec4 v_custom;
flat in vec3 v_origin;
out vec4 o_color;
vec3 ALBEDO;
float ALPHA;
vec3 EMISSION;
float ROUGHNESS;
float METALLIC;
float SPECULAR;
float RIM;
float RIM_TINT;
vec3 NORMAL;
vec2 UV;
vec2 UV2;
vec4 COLOR;
vec4 INSTANCE_CUSTOM;
vec3 WORLD_POSITION;
vec3 MODEL_ORIGIN;
vec3 VIEW;
vec3 CAMERA_POSITION;
float TIME;
vec4 FRAGCOORD;
bool FRONT_FACING;
)";

// The shadow pass of a shader that discards there too: its fragment() runs
// on the same inputs, only for what it throws away.
inline constexpr const char* kShadowDiscardMain = R"(
void main() {
    UV = v_uv;
    UV2 = v_uv2;
    COLOR = v_color;
    INSTANCE_CUSTOM = v_custom;
    WORLD_POSITION = v_world;
    MODEL_ORIGIN = v_origin;
    CAMERA_POSITION = u_camera.xyz;
    VIEW = normalize(u_camera.xyz - v_world);
    TIME = u_camera.w;
    FRAGCOORD = gl_FragCoord;
    FRONT_FACING = gl_FrontFacing;
    NORMAL = normalize(v_normal);
    ALBEDO = vec3(1.0);
    ALPHA = 1.0;
    EMISSION = vec3(0.0);
    ROUGHNESS = 1.0;
    METALLIC = 0.0;
    SPECULAR = 0.5;
    RIM = 0.0;
    RIM_TINT = 0.5;
    fragment();
}
)";

// The sky's gradient, the light model and the fragment's main.
inline constexpr const char* kFragmentMain = R"(
const float PI = 3.14159265;

vec3 sky_color(vec3 d) {
    float v = acos(clamp(d.y, -1.0, 1.0));
    if (v < PI * 0.5) {
        float c = 1.0 - v / (PI * 0.5);
        return mix(u_sky_horizon.rgb, u_sky_top.rgb, clamp(1.0 - pow(1.0 - c, 1.0 / u_sky_top.w), 0.0, 1.0));
    }
    float c = (v - PI * 0.5) / (PI * 0.5);
    return mix(u_ground_horizon.rgb, u_ground_bottom.rgb, clamp(1.0 - pow(1.0 - c, 1.0 / u_sky_horizon.w), 0.0, 1.0));
}

uniform float u_gi;  // 0: the sky lights nothing here (no ambient light, no sky seen in the surface)

vec3 ambient_light(vec3 n) {
    vec3 a = n.y >= 0.0 ? mix(u_ambient_side.rgb, u_ambient_up.rgb, n.y) : mix(u_ambient_side.rgb, u_ambient_down.rgb, -n.y);
    return a * u_gi;
}

float shadow_factor(vec3 world, vec3 n, float ndotl) {
    if (u_light_dir.w < 0.5) return 1.0;
    // Offset along the normal, more where the light grazes: no acne without
    // a depth bias large enough to lift shadows off their casters.
    vec3 p = world + n * (u_shadow.z * (1.5 - ndotl));
    vec3 c = (u_shadow_matrix * vec4(p, 1.0)).xyz * 0.5 + 0.5;
    if (c.x <= 0.0 || c.y <= 0.0 || c.x >= 1.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    c.z -= u_shadow.w;
    // A 4 x 4 grid of filtered taps: a soft edge without noise.
    float step = u_shadow.x * max(u_shadow.y, 0.5) * 0.5;
    float sum = 0.0;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            vec2 o = (vec2(float(i), float(j)) - 1.5) * step;
            sum += texture(u_shadow_map, vec3(c.xy + o, c.z));
        }
    return sum / 16.0;
}

vec3 env_brdf(vec3 f0, float roughness, float nv) {
    const vec4 c0 = vec4(-1.0, -0.0275, -0.572, 0.022);
    const vec4 c1 = vec4(1.0, 0.0425, 1.04, -0.04);
    vec4 r = roughness * c0 + c1;
    float a004 = min(r.x * r.x, exp2(-9.28 * nv)) * r.x + r.y;
    vec2 ab = vec2(-1.04, 1.04) * a004 + r.zw;
    return f0 * ab.x + ab.y;
}

vec3 shade(vec3 n, vec3 v) {
    vec3 l = u_light_dir.xyz;
    float nl = max(dot(n, l), 0.0);
    float nv = max(dot(n, v), 1e-4);
    float rough = clamp(ROUGHNESS, 0.04, 1.0);
    float metal = clamp(METALLIC, 0.0, 1.0);
    vec3 f0 = mix(vec3(0.16 * SPECULAR * SPECULAR), ALBEDO, metal);
    vec3 diffuse_color = ALBEDO * (1.0 - metal);
    float shadow = nl > 0.0 ? shadow_factor(v_world, n, nl) : 0.0;
    vec3 light = u_light_color.rgb * shadow;

    vec3 h = normalize(l + v);
    float nh = max(dot(n, h), 0.0), lh = max(dot(l, h), 0.0);
    float a = rough * rough, a2 = a * a;
    float d = a2 / (PI * pow(nh * nh * (a2 - 1.0) + 1.0, 2.0));
    float vis = 0.5 / (nl * (nv * (1.0 - a) + a) + nv * (nl * (1.0 - a) + a) + 1e-5);
    vec3 f = f0 + (1.0 - f0) * pow(1.0 - lh, 5.0);
    vec3 specular = light * (PI * nl * d * vis) * f;

    vec3 diffuse = diffuse_color * (light * nl + ambient_light(n));
    float rim = pow(max(1e-4, 1.0 - nv), max(0.0, (1.0 - rough) * 16.0));
    diffuse += RIM * rim * mix(vec3(1.0), diffuse_color, RIM_TINT) * u_light_color.rgb;

    // The sky seen in the surface, dulled toward the ambient light as it roughens.
    vec3 reflected = mix(sky_color(reflect(-v, n)) * u_gi, ambient_light(n), rough);
    specular += reflected * env_brdf(f0, rough, nv);
    return diffuse + specular;
}

void main() {
    UV = v_uv;
    UV2 = v_uv2;
    COLOR = v_color;
    INSTANCE_CUSTOM = v_custom;
    WORLD_POSITION = v_world;
    MODEL_ORIGIN = v_origin;
    CAMERA_POSITION = u_camera.xyz;
    VIEW = normalize(u_camera.xyz - v_world);
    TIME = u_camera.w;
    FRAGCOORD = gl_FragCoord;
    FRONT_FACING = gl_FrontFacing;
    NORMAL = normalize(v_normal);
    if (!gl_FrontFacing) NORMAL = -NORMAL;
    ALBEDO = vec3(1.0);
    ALPHA = 1.0;
    EMISSION = vec3(0.0);
    ROUGHNESS = 1.0;
    METALLIC = 0.0;
    SPECULAR = 0.5;
    RIM = 0.0;
    RIM_TINT = 0.5;
    fragment();
#ifdef UNSHADED
    vec3 color = ALBEDO + EMISSION;
#else
    vec3 color = shade(normalize(NORMAL), VIEW) + EMISSION;
#endif
    if (u_fog.w > 0.0) {
        float fog = 1.0 - exp(-length(u_camera.xyz - v_world) * u_fog.w);
#ifdef ADDITIVE
        color *= 1.0 - fog;
#else
        color = mix(color, u_fog.rgb, fog);
#endif
    }
    o_color = vec4(color, clamp(ALPHA, 0.0, 1.0));
}
)";

// The standard material as a surface shader.
inline constexpr const char* kStandardSurface = R"(
uniform vec4 u_albedo;
uniform vec4 u_surface;   // roughness, metallic, specular, alpha cut
uniform vec4 u_emission;  // linear colour times energy
uniform vec2 u_rim;       // rim, rim tint
#ifdef ALBEDO_TEXTURE
uniform sampler2D u_albedo_texture;
#endif
void fragment() {
    vec4 c = u_albedo;
#ifdef ALBEDO_TEXTURE
    c *= texture(u_albedo_texture, UV);
#endif
#ifdef VERTEX_COLOR
#ifdef VERTEX_COLOR_SRGB
    vec3 vc = COLOR.rgb;
    c *= vec4(mix(vc / 12.92, pow((vc + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), vc)), COLOR.a);
#else
    c *= COLOR;
#endif
#endif
#ifdef ALPHA_CUT
    if (c.a < u_surface.w) discard;
#endif
    ALBEDO = c.rgb;
    ALPHA = c.a;
    ROUGHNESS = u_surface.x;
    METALLIC = u_surface.y;
    SPECULAR = u_surface.z;
    EMISSION = u_emission.rgb;
    RIM = u_rim.x;
    RIM_TINT = u_rim.y;
}
)";

// The world's background, drawn where nothing else was.
inline constexpr const char* kSkyVertex = R"(
uniform vec2 u_tan_half;  // of the field of view, across and up
out vec3 v_dir;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_dir = mat3(u_inv_view) * vec3(p * u_tan_half, -1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The gradient repeats sky_color() in kFragmentMain, so a change to one has to be made in the
// other, or reflections stop matching the background. v is the angle from straight up. At d.y =
// 0.5 it is 60 degrees, so k is 1/3; with a curve of 0.5 the mix is 1 - (2/3)^2, about 0.56 of the
// way to the top colour. A smaller curve leaves the horizon colour sooner. The direction is
// normalised per pixel because interpolation does not keep unit length, and the clamp guards
// acos() against rounding just past 1. kSkyVertex puts the triangle at depth 1, so a depth test
// has to accept equal depths.
inline constexpr const char* kSkyFragment = R"(
in vec3 v_dir;
out vec4 o_color;
const float PI = 3.14159265;
void main() {
    vec3 d = normalize(v_dir);
    float v = acos(clamp(d.y, -1.0, 1.0));
    vec3 c;
    if (v < PI * 0.5) {
        float k = 1.0 - v / (PI * 0.5);
        c = mix(u_sky_horizon.rgb, u_sky_top.rgb, clamp(1.0 - pow(1.0 - k, 1.0 / u_sky_top.w), 0.0, 1.0));
    } else {
        float k = (v - PI * 0.5) / (PI * 0.5);
        c = mix(u_ground_horizon.rgb, u_ground_bottom.rgb, clamp(1.0 - pow(1.0 - k, 1.0 / u_sky_horizon.w), 0.0, 1.0));
    }
    o_color = vec4(c, 1.0);
}
)";

// The one pass after the world: far blur, exposure, colour adjustment.
inline constexpr const char* kPostVertex = R"(#version 300 es
uniform vec4 u_rect;  // the part of the source to read: offset, size in uv
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = u_rect.xy + p * u_rect.zw;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// view_depth() undoes a perspective projection: with near 0.1 and far 100, a stored depth of 0
// gives 20 / 200 = 0.1 and a depth of 1 gives 20 / 0.2 = 100. blur_of() is 0 up to the focus
// distance and 1 once the transition has passed. The square root spreads the taps evenly over the
// disc's area, and the centre's weight of 1 keeps the division away from zero. Exposure is applied
// and clamped first, so the adjustment cannot bring back brighter detail. Brightness, contrast and
// saturation then work in sRGB, where a contrast of 1.2 moves 0.7 to 0.74, and the result returns
// to linear.
inline constexpr const char* kPostFragment = R"(#version 300 es
precision highp float;
uniform sampler2D u_color;
uniform highp sampler2D u_depth;
uniform vec4 u_dof;    // distance, transition, radius in pixels (0: off)
uniform vec2 u_clip;   // near, far
uniform vec2 u_texel;  // size of a source pixel in uv
uniform vec4 u_tone;   // exposure, brightness, contrast, saturation
uniform bool u_adjust;
in vec2 v_uv;
out vec4 o_color;

float view_depth(vec2 uv) {
    float z = texture(u_depth, uv).r * 2.0 - 1.0;
    return 2.0 * u_clip.x * u_clip.y / (u_clip.y + u_clip.x - z * (u_clip.y - u_clip.x));
}
float blur_of(vec2 uv) { return smoothstep(u_dof.x, u_dof.x + max(u_dof.y, 1e-3), view_depth(uv)); }
vec3 to_srgb(vec3 c) { return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c)); }
vec3 to_linear(vec3 c) { return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), c)); }

void main() {
    vec3 c = texture(u_color, v_uv).rgb;
    if (u_dof.z > 0.0) {
        float k = blur_of(v_uv);
        if (k > 0.01) {
            // A disc of taps on a golden-angle spiral; a tap counts as much
            // as it is blurred itself, so sharp things in front never smear
            // over the blur behind them.
            vec3 sum = c;
            float weight = 1.0;
            float radius = u_dof.z * k;
            for (int i = 0; i < 24; ++i) {
                float r = sqrt((float(i) + 0.5) / 24.0) * radius;
                float a = float(i) * 2.39996;
                vec2 uv = v_uv + vec2(cos(a), sin(a)) * r * u_texel;
                float w = blur_of(uv);
                sum += texture(u_color, uv).rgb * w;
                weight += w;
            }
            c = sum / weight;
        }
    }
    c = clamp(c * u_tone.x, 0.0, 1.0);
    if (u_adjust) {
        vec3 s = to_srgb(c);
        s *= u_tone.y;
        s = mix(vec3(0.5), s, u_tone.z);
        s = mix(vec3(dot(s, vec3(1.0)) / 3.0), s, u_tone.w);
        c = to_linear(clamp(s, 0.0, 1.0));
    }
    o_color = vec4(c, 1.0);
}
)";

}  // namespace eng::shaders
