// A soft dark disc on a ground square; `forca` is how dark its middle is.
render_mode blend_mix, unshaded, cull_disabled, depth_draw_never;
uniform float forca = 0.5;

void fragment() {
    float d = length(UV * 2.0 - 1.0);
    float a = 1.0 - smoothstep(0.1, 1.0, d);
    ALBEDO = vec3(0.035, 0.025, 0.02);
    ALPHA = clamp(forca * a * a * (3.0 - 2.0 * a), 0.0, 1.0);
}
