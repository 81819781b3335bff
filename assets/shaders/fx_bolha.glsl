// A translucent shield bubble: a bright rim, a faint skin of cells and a
// band of light that sweeps from its foot to its top as `varre` goes 0 to 1.
render_mode blend_add, unshaded, cull_disabled, depth_draw_never;
uniform vec4 cor : color = vec4(0.6, 0.85, 1.0, 1.0);
uniform float varre = 0.0;
uniform float alfa = 1.0;
varying vec3 dir;

void vertex() {
    dir = normalize(VERTEX);
}

void fragment() {
    float borda = pow(1.0 - abs(dot(NORMAL, VIEW)), 2.2);
    float h = dir.y;
    float onda = exp(-abs(h - (varre * 2.3 - 1.15)) * 9.0) * step(0.001, varre) * (1.0 - step(0.999, varre));
    vec2 q = vec2(atan(dir.z, dir.x) * 3.0, h * 6.0);
    vec2 g = abs(fract(q) - 0.5);
    float celula = smoothstep(0.42, 0.5, max(g.x, g.y)) * 0.25;
    float luz = 0.1 + borda * 0.95 + celula + onda * 1.2;
    ALBEDO = mix(cor.rgb, vec3(1.0), 0.3 * borda + 0.4 * onda) * 1.3;
    ALPHA = clamp(luz * cor.a * alfa, 0.0, 1.0);
}
