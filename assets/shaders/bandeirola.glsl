// The ranked banner hung on a tower: cloth in the team colour with a dark
// border and a pointed hem, the tier's emblem in the middle, waving a little
// more toward its free lower end.
render_mode cull_disabled;
uniform vec4 cor_time : color = vec4(0.227, 0.553, 1.0, 1.0);
uniform vec4 cor_borda : color = vec4(0.102, 0.31, 0.659, 1.0);
uniform sampler2D emblema;

void vertex() {
    float solto = UV.y;
    VERTEX.z += sin(TIME * 2.6 + UV.y * 5.0 + UV.x * 1.5) * 0.018 * solto;
    VERTEX.x += sin(TIME * 1.7 + UV.y * 3.0) * 0.006 * solto;
}

void fragment() {
    vec2 p = UV;
    // A swallow-tail hem: the cloth ends in a notch at the bottom centre.
    float corte = 0.86 + 0.14 * abs(p.x - 0.5) * 2.0;
    float px = fwidth(p.y) + 1e-4;
    float pano = 1.0 - smoothstep(corte - px, corte + px, p.y);
    float bx = min(p.x, 1.0 - p.x), by = min(p.y, corte - p.y);
    float borda = 1.0 - smoothstep(0.07, 0.085, min(bx * 1.3, by));
    vec3 c = mix(cor_time.rgb, cor_borda.rgb, borda);
    c *= 0.9 + 0.1 * sin(p.x * 18.0);
    vec2 e = (p - vec2(0.5, 0.42)) * vec2(1.0, 1.3) * 1.55 + 0.5;
    float dentro = step(0.0, e.x) * step(e.x, 1.0) * step(0.0, e.y) * step(e.y, 1.0);
    vec4 em = texture(emblema, e) * dentro;
    c = mix(c, em.rgb, em.a);
    ALBEDO = c;
    ROUGHNESS = 0.85;
    if (pano < 0.5) discard;
}
