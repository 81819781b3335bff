// The glow around each board lamp: a soft disc facing the camera, added to
// what lies behind it, blinking with its lamp.
render_mode blend_add, unshaded, billboard, depth_draw_never, cull_disabled;

void fragment() {
    float fase = INSTANCE_CUSTOM.x;
    float onda = 0.5 + 0.5 * sin(6.2831853 * (TIME * 0.55 + fase));
    float pisca = mix(0.3, 1.0, smoothstep(0.25, 0.75, onda));
    float d = length(UV * 2.0 - 1.0);
    float brilho = exp(-d * d * 5.0) * (1.0 - smoothstep(0.85, 1.0, d));
    ALBEDO = COLOR.rgb;
    ALPHA = clamp(brilho * pisca * 0.75, 0.0, 1.0);
}
