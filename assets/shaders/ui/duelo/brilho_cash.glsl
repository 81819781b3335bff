// The sheen of the cash visuals: a bright diagonal band that crosses the
// control once per period, only over its face. The mask is the rounded
// rectangle of tam, raio and borda (the band fades in across the outer half
// of the frame, so the dark outline stays dark), or with usar_alfa the alpha
// of what was drawn. With duracao above 0 the band stands where progresso
// puts it instead of following the clock.
uniform float periodo;
uniform float atraso;
uniform float forca;
uniform vec2 tam;
uniform float raio;
uniform float borda;
uniform float usar_alfa;
uniform float duracao;
uniform float progresso;

float caixa_arredondada(vec2 p, vec2 h, float r) {
    r = min(r, min(h.x, h.y));
    vec2 q = abs(p) - h + r;
    return min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - r;
}

void fragment() {
    vec2 t = max(tam, vec2(1.0));
    float mascara;
    if (usar_alfa > 0.5) {
        mascara = COLOR.a;
    } else {
        float d = caixa_arredondada(LOCAL, 0.5 * t, raio);
        float b = max(borda, 1.0);
        mascara = clamp((-d - 0.5 * b) / max(0.5 * b, 1.0), 0.0, 1.0);
    }
    // Where along the sweep: 0 before the band enters, 1 after it left.
    float s;
    if (duracao > 0.0) {
        s = progresso;
    } else {
        float p = max(periodo, 0.05);
        float fase = mod(TIME + atraso, p);
        s = fase / min(0.85, 0.6 * p);
    }
    // The band leans about 30 degrees from vertical, a sixth of the way across.
    float u = (LOCAL.x + 0.55 * LOCAL.y) / (t.x + 0.55 * t.y);
    float c = mix(-0.75, 0.75, clamp(s, 0.0, 1.0));
    float faixa = exp(-pow((u - c) / 0.08, 2.0)) * step(s, 1.0);
    float nucleo = exp(-pow((u - c) / 0.02, 2.0)) * step(s, 1.0);
    COLOR = vec4(1.0, 0.98, 0.88, clamp(forca * (0.8 * faixa + 0.5 * nucleo) * mascara, 0.0, 1.0));
}
