// The moving shine of the ranked screens: a soft diagonal band of light
// that crosses the control's own drawing once per period, after a delay,
// and brightens only what is drawn (its alpha is kept).
uniform float forca;
uniform float periodo;
uniform float atraso;
uniform vec2 tam;

void fragment() {
    vec2 t = max(tam, vec2(1.0));
    float p = max(periodo, 0.05);
    float fase = mod(max(TIME - atraso, 0.0), p);
    // The band takes 70 % of the period to cross, then the face rests.
    float s = fase / (0.7 * p);
    float u = (LOCAL.x + 0.5 * t.x + 0.45 * (LOCAL.y + 0.5 * t.y)) / (t.x + 0.45 * t.y);
    float c = mix(-0.25, 1.25, clamp(s, 0.0, 1.0));
    float faixa = exp(-pow((u - c) / 0.09, 2.0)) * step(s, 1.0);
    COLOR.rgb = mix(COLOR.rgb, vec3(1.0, 0.99, 0.92), clamp(forca * faixa, 0.0, 1.0));
}
