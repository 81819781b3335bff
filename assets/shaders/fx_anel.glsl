// A glowing ring on a ground square: a band at `raio` (a fraction of the
// square's half side) `espessura` wide with a soft halo, a fill inside it
// from hollow (0) to a full disc (1), and `marcas` ticks with a thin inner
// ring that turn by `giro` radians. Added to what lies under it.
render_mode blend_add, unshaded, cull_disabled, depth_draw_never;
uniform vec4 cor : color = vec4(1.0, 1.0, 1.0, 1.0);
uniform float espessura = 0.07;
uniform float preenche = 0.0;
uniform float raio = 0.86;
uniform float alfa = 1.0;
uniform float marcas = 0.0;
uniform float giro = 0.0;
uniform float intensidade = 1.0;

void fragment() {
    vec2 p = UV * 2.0 - 1.0;
    float d = length(p);
    float w = max(espessura, 0.004);
    float longe = abs(d - raio);
    float faixa = 1.0 - smoothstep(w * 0.2, w * 0.55, longe);
    float halo = exp(-longe / (w * 1.2)) * 0.45;
    float dentro = 1.0 - smoothstep(raio - w * 0.4, raio + w * 0.1, d);
    float fundo = preenche * dentro * mix(0.45 + 0.55 * preenche, 1.0, clamp(d / max(raio, 0.001), 0.0, 1.0));
    float risco = 0.0;
    if (marcas > 0.5) {
        float a = atan(p.y, p.x) + giro;
        float s = fract(a / 6.2831853 * marcas);
        float largo = 1.0 - smoothstep(0.05, 0.11, abs(s - 0.5));
        float faixa_marca = smoothstep(raio * 0.66, raio * 0.7, d) * (1.0 - smoothstep(raio * 0.8, raio * 0.84, d));
        float ponto = 1.0 - smoothstep(0.0, w * 0.45, abs(d - raio * 0.75) + abs(s - 0.5) * raio * 0.9);
        float interno = 1.0 - smoothstep(w * 0.1, w * 0.35, abs(d - raio * 0.6));
        risco = max(largo * faixa_marca * 0.8, ponto) + interno * 0.6;
    }
    float borda = 1.0 - smoothstep(0.96, 1.0, d);
    float total = (faixa + halo + fundo + risco) * borda;
    ALBEDO = mix(cor.rgb, vec3(1.0), faixa * 0.3) * intensidade * 1.5;
    ALPHA = clamp(total * cor.a * alfa, 0.0, 1.0);
}
