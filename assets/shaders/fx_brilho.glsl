// A glowing ribbon: its vertex colours (sRGB, fading to clear at the edges)
// tinted by `cor` and brightened by `intensidade`, added to the scene.
render_mode blend_add, unshaded, cull_disabled, depth_draw_never;
uniform vec4 cor : color = vec4(1.0, 1.0, 1.0, 1.0);
uniform float intensidade = 1.0;
uniform float alfa = 1.0;

void fragment() {
    vec3 c = pow(max(COLOR.rgb, vec3(0.0)), vec3(2.2));
    ALBEDO = c * cor.rgb * intensidade;
    ALPHA = clamp(COLOR.a * alfa, 0.0, 1.0);
}
