// A string of lamps over a button's top edge: a sagging dark wire and round
// lamps hanging from it in the theme's four colours, in turn, blinking in
// two groups. `tam` is the strip's size in pixels.
uniform vec2 tam;
uniform vec4 cor0;
uniform vec4 cor1;
uniform vec4 cor2;
uniform vec4 cor3;

vec4 cor_da(float i) {
    float k = mod(i, 4.0);
    if (k < 0.5) return cor0;
    if (k < 1.5) return cor1;
    if (k < 2.5) return cor2;
    return cor3;
}

void fragment() {
    vec2 t = max(tam, vec2(1.0));
    float passo = clamp(t.y * 1.25, 26.0, 46.0);
    float n = max(floor(t.x / passo), 1.0);
    float largura = t.x / n;
    float i = floor(LOCAL.x / largura);
    float u = LOCAL.x / largura - i;
    // The wire sags between two lamps.
    float fio_y = t.y * (0.22 + 0.16 * sin(3.1415927 * u));
    float fio = 1.0 - smoothstep(0.8, 2.0, abs(LOCAL.y - fio_y));
    vec2 centro = vec2((i + 0.5) * largura, t.y * 0.6);
    vec2 q = (LOCAL - centro) / vec2(t.y * 0.22, t.y * 0.3);
    float lampada = 1.0 - smoothstep(0.8, 1.05, length(q));
    float casquilho = (1.0 - smoothstep(0.5, 1.4, abs(LOCAL.x - centro.x) - t.y * 0.06)) *
                      step(fio_y, LOCAL.y) * step(LOCAL.y, centro.y - t.y * 0.2);
    float fase = mod(i, 2.0) * 0.5;
    float pisca = mix(0.55, 1.0, step(0.5, fract(TIME * 0.7 + fase)));
    vec4 c = cor_da(i);
    float halo = exp(-dot(q, q) * 0.6) * 0.35 * pisca;
    vec3 brilho = c.rgb * (0.6 + 0.6 * pisca) + vec3(0.35) * exp(-dot(q + vec2(0.3, 0.35), q + vec2(0.3, 0.35)) * 6.0);
    vec3 escuro = vec3(0.09, 0.3, 0.15);
    vec3 rgb = escuro;
    float a = max(fio, casquilho) * 0.95;
    rgb = mix(rgb, c.rgb, clamp(halo * 2.0, 0.0, 1.0) * (1.0 - a));
    a = max(a, halo);
    rgb = mix(rgb, brilho, lampada);
    a = max(a, lampada);
    COLOR = vec4(rgb, clamp(a, 0.0, 1.0));
}
