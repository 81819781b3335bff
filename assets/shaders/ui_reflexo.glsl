// The moving shine of the ranked screens: a soft diagonal band of light
// that crosses its control once per period, after a delay, inside the
// control's rounded outline (corners as round as half its height, at most
// 26 units), then rests until the next period.
uniform float forca;
uniform float periodo;
uniform float atraso;
uniform vec2 tam;

float caixa_arredondada(vec2 p, vec2 h, float r) {
    r = min(r, min(h.x, h.y));
    vec2 q = abs(p) - h + r;
    return min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - r;
}

void fragment() {
    vec2 t = max(tam, vec2(1.0));
    float p = max(periodo, 0.05);
    float fase = mod(max(TIME - atraso, 0.0), p);
    // The band takes 60 % of the period to cross.
    float s = fase / (0.6 * p);
    float u = (LOCAL.x + 0.5 * t.x + 0.45 * (LOCAL.y + 0.5 * t.y)) / (t.x + 0.45 * t.y);
    float c = mix(-0.2, 1.2, clamp(s, 0.0, 1.0));
    float faixa = exp(-pow((u - c) / 0.06, 2.0)) * step(s, 1.0);
    float d = caixa_arredondada(LOCAL, 0.5 * t - vec2(3.0), min(0.5 * t.y, 26.0));
    float dentro = clamp(-d / 3.0, 0.0, 1.0);
    COLOR = vec4(1.0, 0.99, 0.9, clamp(forca * faixa * dentro, 0.0, 1.0));
}
