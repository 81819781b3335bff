/*
 * Holds the GLSL ES 3.00 sources of the canvas and of the final copy to the window as string
 * constants. The vertex stage unpacks each vertex's mode and fetches its shape record, and the
 * fragment stage samples one source, optionally runs the game's code, then cuts out a box or a
 * shadow. The fragment source is joined from head, optional custom code and body, so the custom
 * code can use the names declared in the head and the body can call its fragment(). The resolve
 * pair draws the finished frame with one triangle built from gl_VertexID.
 */
#pragma once
// GLSL of the canvas: one program draws every kind of item; a custom shader
// is the same program with the game's fragment() spliced in.

namespace eng::shaders {

// u_view holds 2 / size, so x = 0 lands on -1 and x = width on +1, while y is flipped to put 0 at
// the top. A record takes four texels side by side: record 300 starts at x = (300 & 255) * 4 = 176
// in row 1. The row length of 256 must agree with kShapesPerRow in the device. The mode and record
// outputs are flat, since interpolating them would mix bits and indices.
inline constexpr const char* kCanvasVertex = R"(#version 300 es
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec2 a_local;
layout(location = 3) in vec4 a_color;
layout(location = 4) in uint a_info;
uniform vec2 u_view;
uniform highp sampler2D u_shapes;
out vec2 v_uv;
out vec2 v_local;
out vec4 v_color;
flat out int v_mode;
flat out vec4 v_color2;
flat out vec4 v_shape;
flat out vec4 v_radius;
flat out vec4 v_border;
void main() {
    v_uv = a_uv;
    v_local = a_local;
    v_color = a_color;
    v_mode = int(a_info & 63u);
    if ((v_mode & 32) != 0) {
        // Shape records: four texels each, 256 records to a row.
        int record = int(a_info >> 6u);
        ivec2 at = ivec2((record & 255) * 4, record >> 8);
        v_color2 = texelFetch(u_shapes, at, 0);
        v_shape = texelFetch(u_shapes, at + ivec2(1, 0), 0);
        v_radius = texelFetch(u_shapes, at + ivec2(2, 0), 0);
        v_border = texelFetch(u_shapes, at + ivec2(3, 0), 0);
    } else {
        v_color2 = vec4(0.0);
        v_shape = vec4(0.0);
        v_radius = vec4(0.0);
        v_border = vec4(0.0);
    }
    gl_Position = vec4(a_pos.x * u_view.x - 1.0, 1.0 - a_pos.y * u_view.y, 0.0, 1.0);
}
)";

// Up to the marker: declarations shared by the built-in and custom shaders.
inline constexpr const char* kCanvasFragmentHead = R"(#version 300 es
precision highp float;
uniform sampler2D u_image0;
uniform sampler2D u_image1;
uniform sampler2D u_image2;
uniform sampler2D u_image3;
uniform sampler2D u_glyphs;
uniform sampler2D u_ramp;
uniform float u_time;
in vec2 v_uv;
in vec2 v_local;
in vec4 v_color;
flat in int v_mode;
flat in vec4 v_color2;
flat in vec4 v_shape;
flat in vec4 v_radius;
flat in vec4 v_border;
out vec4 o_color;
#define TEXTURE u_image0
vec4 COLOR;
vec2 UV;
vec2 LOCAL;
vec2 SIZE;
float TIME;
)";

inline constexpr const char* kCanvasFragmentBody = R"(
float sd_box(vec2 p, vec2 h, vec4 r) {
    float k = p.x < 0.0 ? (p.y < 0.0 ? r.x : r.w) : (p.y < 0.0 ? r.y : r.z);
    vec2 q = abs(p) - h + k;
    return min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - k;
}
void main() {
    int src = v_mode & 7;
    int shape = (v_mode >> 3) & 3;
    // Derivatives outside the branches, where every pixel of a quad runs them.
    vec2 gx = dFdx(v_uv), gy = dFdy(v_uv);
    float px = 0.5 * (length(dFdx(v_local)) + length(dFdy(v_local)));
    vec4 c = v_color;
    if (src == 1) {
        c *= textureLod(u_glyphs, v_uv, 0.0).r;
    } else if (src >= 2) {
        vec4 t;
        if (src == 2) t = textureLod(u_ramp, v_uv, 0.0);
        else if (src == 3) t = textureGrad(u_image0, v_uv, gx, gy);
        else if (src == 4) t = textureGrad(u_image1, v_uv, gx, gy);
        else if (src == 5) t = textureGrad(u_image2, v_uv, gx, gy);
        else t = textureGrad(u_image3, v_uv, gx, gy);
        c *= vec4(t.rgb * t.a, t.a);
    }
#ifdef CUSTOM
    COLOR = c.a > 0.0 ? vec4(c.rgb / c.a, c.a) : vec4(0.0);
    UV = v_uv;
    LOCAL = v_local;
    SIZE = 2.0 * v_shape.xy;
    TIME = u_time;
    fragment();
    c = vec4(COLOR.rgb * COLOR.a, COLOR.a);
#endif
    if (shape == 1) {
        float aa = max(px, 1e-4);
        float d = sd_box(v_local, v_shape.xy, v_radius);
        if (v_border != vec4(0.0)) {
            vec2 off = 0.5 * vec2(v_border.x - v_border.z, v_border.y - v_border.w);
            vec2 ih = v_shape.xy - 0.5 * vec2(v_border.x + v_border.z, v_border.y + v_border.w);
            vec4 ir = max(v_radius - vec4(max(v_border.x, v_border.y), max(v_border.z, v_border.y),
                                          max(v_border.z, v_border.w), max(v_border.x, v_border.w)), 0.0);
            float inside = 0.0;
            if (ih.x > 0.0 && ih.y > 0.0) inside = clamp(0.5 - sd_box(v_local - off, ih, ir) / aa, 0.0, 1.0);
            c = mix(v_color2, c, inside);
        }
        c *= clamp(0.5 - d / aa, 0.0, 1.0);
    } else if (shape == 2) {
        float blur = max(v_shape.z, px);
        float d = sd_box(v_local, v_shape.xy, v_radius);
        c *= 1.0 - smoothstep(-blur, blur, d);
    }
    o_color = c;
}
)";

// Copies the linear frame to a window framebuffer that stores what it is
// given: encode to sRGB unless the framebuffer does it itself.
inline constexpr const char* kResolveVertex = R"(#version 300 es
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The two branches of the sRGB curve are both computed and picked per channel: 0.002 is under the
// limit and becomes 0.002 * 12.92 = 0.02584. Alpha is written as 1, so the window stays opaque
// whatever the frame holds.
inline constexpr const char* kResolveFragment = R"(#version 300 es
precision highp float;
uniform sampler2D u_frame;
uniform bool u_encode;
in vec2 v_uv;
out vec4 o_color;
void main() {
    vec4 c = texture(u_frame, v_uv);
    if (u_encode) {
        vec3 lo = c.rgb * 12.92;
        vec3 hi = 1.055 * pow(c.rgb, vec3(1.0 / 2.4)) - 0.055;
        c.rgb = mix(hi, lo, vec3(lessThanEqual(c.rgb, vec3(0.0031308))));
    }
    o_color = vec4(c.rgb, 1.0);
}
)";

}  // namespace eng::shaders
