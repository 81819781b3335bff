// The life bar beside a piece: a dark rounded track, the fill in the team
// colour (turning warm as life runs low) and a pale rim while a shield holds.
// It faces the camera and draws over the board, like the labels beside it.
render_mode unshaded, billboard, depth_test_disabled, cull_disabled;
uniform float frac = 1.0;
uniform float escudo = 0.0;
uniform vec4 cor_time : color = vec4(0.227, 0.553, 1.0, 1.0);

const vec2 TAMANHO = vec2(0.56, 0.12);

// Distance to a rounded box of half-size b and corner r, centred at 0.
float caixa(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void fragment() {
    vec2 p = (UV - 0.5) * TAMANHO;
    float px = fwidth(p.x) + 1e-5;
    float fora = caixa(p, TAMANHO * 0.5, 0.06);
    float dentro = caixa(p, TAMANHO * 0.5 - 0.02, 0.04);
    float f = clamp(frac, 0.0, 1.0);
    float cheio = step(UV.x, 0.02 / TAMANHO.x + f * (1.0 - 0.04 / TAMANHO.x));
    vec3 time = cor_time.rgb;
    vec3 baixa = vec3(1.0, 0.32, 0.16);
    vec3 c = mix(baixa, time, smoothstep(0.2, 0.55, f));
    c *= 0.82 + 0.36 * (1.0 - UV.y);
    vec3 trilho = vec3(0.035, 0.03, 0.045);
    vec3 cor = mix(trilho, c, cheio * (1.0 - smoothstep(-px, px, dentro)));
    float borda = smoothstep(-px, px, dentro) * (1.0 - smoothstep(-px, px, fora));
    vec3 aro = mix(vec3(0.06, 0.05, 0.07), vec3(0.62, 0.88, 1.0), clamp(escudo, 0.0, 1.0));
    cor = mix(cor, aro, borda);
    ALBEDO = cor;
    ALPHA = 1.0 - smoothstep(-px, px, fora);
}
