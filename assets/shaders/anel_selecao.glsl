// The selection ring under a piece: a bright band near the cell's edge with
// a soft inner glow, breathing slowly so a chosen piece reads at a glance.
render_mode unshaded, blend_add, depth_draw_never, cull_disabled;
uniform vec4 cor : color = vec4(1.0, 0.82, 0.25, 1.0);

void fragment() {
    vec2 p = (UV - 0.5) * 2.0;
    float d = max(abs(p.x), abs(p.y));
    float r = length(p);
    float forma = mix(d, r, 0.35);
    float px = fwidth(forma) + 1e-4;
    float faixa = smoothstep(0.72 - px, 0.76, forma) * (1.0 - smoothstep(0.9, 0.94 + px, forma));
    float halo = smoothstep(0.35, 0.78, forma) * (1.0 - smoothstep(0.78, 0.95, forma)) * 0.35;
    float pulso = 0.8 + 0.2 * sin(TIME * 4.0);
    float a = (faixa + halo) * pulso * cor.a;
    ALBEDO = vec3(0.0);
    EMISSION = cor.rgb * a * 1.4;
}
