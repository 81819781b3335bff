// Snow falling over the board. Every vertex sits at the origin: COLOR holds
// the flake's four random numbers and UV its corner, from which the flake's
// place, fall and sway are made here, turned to face the camera. `mapa`
// marks the water cells (red) and lava cells (green) of a board of `casas`
// cells: flakes melt on water just above it and well above lava; on a hot
// board (`quente`) they melt halfway down. `queda` scales the falling speed.
render_mode unshaded, cull_disabled, depth_draw_never;
uniform sampler2D mapa;
uniform vec2 casas = vec2(5.0, 11.0);
uniform float quente = 0.0;
uniform float queda = 1.0;
varying float visivel;

void vertex() {
    vec4 r = COLOR;
    float altura_max = 4.6;
    float vel = (0.35 + 0.35 * r.w) * max(queda, 0.05);
    float y = altura_max - mod(TIME * vel + r.z * altura_max, altura_max) - 0.1;
    float balanco = sin(TIME * (0.7 + r.w) + r.x * 40.0) * 0.18;
    vec3 centro = vec3((r.x - 0.5) * (casas.x + 1.2) + balanco, y, (r.y - 0.5) * (casas.y + 1.2));
    vec2 casa = floor(vec2(centro.x + casas.x * 0.5, centro.z + casas.y * 0.5));
    vec4 m = vec4(0.0);
    if (casa.x >= 0.0 && casa.y >= 0.0 && casa.x < casas.x && casa.y < casas.y)
        m = texture(mapa, (casa + 0.5) / casas);
    float chao = m.g > 0.5 ? 1.2 : (m.r > 0.5 ? 0.15 : 0.0);
    if (quente > 0.5) chao = max(chao, 2.0);
    visivel = smoothstep(chao, chao + 0.5, y) * smoothstep(altura_max - 0.1, altura_max - 0.6, y);
    vec3 direita = vec3(VIEW_MATRIX[0][0], VIEW_MATRIX[1][0], VIEW_MATRIX[2][0]);
    vec3 cima = vec3(VIEW_MATRIX[0][1], VIEW_MATRIX[1][1], VIEW_MATRIX[2][1]);
    float tam = 0.035 + 0.035 * r.x * r.w;
    VERTEX = centro + (direita * (UV.x - 0.5) + cima * (UV.y - 0.5)) * tam * 2.0;
}

void fragment() {
    float d = length(UV * 2.0 - 1.0);
    ALBEDO = vec3(1.0);
    ALPHA = clamp((1.0 - smoothstep(0.4, 1.0, d)) * visivel * 0.9, 0.0, 1.0);
}
