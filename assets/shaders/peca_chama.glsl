// A flame of the legend tower's ring: a soft round glow added over the
// scene, tinted by the particle's colour and fading with its alpha.
render_mode unshaded, blend_add, billboard, depth_draw_never, cull_disabled;
uniform sampler2D textura;

void fragment() {
    float a = texture(textura, UV).a * COLOR.a;
    vec3 c = pow(max(COLOR.rgb, vec3(0.0)), vec3(2.2));
    ALBEDO = vec3(0.0);
    EMISSION = c * a * 1.6;
}
