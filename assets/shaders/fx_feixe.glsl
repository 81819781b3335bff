// A pillar of light on an open tube: bright at its foot and along its edges,
// fading toward the top, with bands of light flowing up (sobe 1) or down
// (sobe -1). `altura` is the tube's height, so the bands keep their size.
render_mode blend_add, unshaded, cull_disabled, depth_draw_never;
uniform vec4 cor : color = vec4(1.0, 0.9, 0.6, 1.0);
uniform float altura = 3.2;
uniform float sobe = 1.0;
uniform float alfa = 1.0;
varying float t;

void vertex() {
    t = VERTEX.y / max(altura, 0.001) + 0.5;
}

void fragment() {
    float h = t * altura;
    float fluxo = fract(h * 0.9 - TIME * 1.8 * sobe + UV.x * 2.0);
    float faixas = smoothstep(0.0, 0.35, fluxo) * (1.0 - smoothstep(0.45, 1.0, fluxo));
    float borda = 1.0 - abs(dot(NORMAL, VIEW));
    float pe = smoothstep(0.0, 0.04, t);
    float topo = pow(clamp(1.0 - t, 0.0, 1.0), 1.4);
    float luz = (0.28 + 0.72 * borda * borda + 0.45 * faixas) * pe * topo;
    ALBEDO = mix(cor.rgb, vec3(1.0), 0.35 * topo * borda) * 1.6;
    ALPHA = clamp(luz * cor.a * alfa, 0.0, 1.0);
}
