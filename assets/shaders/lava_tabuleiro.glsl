// Lava over the sunk cells: a dark moving crust over glowing rivers, brighter
// where the cracks open, pulsing slowly. A highlighted cell cools to the
// hue and glowing rim of its code, so it reads against the glow.
uniform sampler2D ruido;
uniform sampler2D estado;
uniform vec4 cor_fundo : color = vec4(0.824, 0.29, 0.102, 1.0);

// Each highlight code by hue, the same table as the board's (tabuleiro).
vec3 cor_destaque(int d) {
    if (d == 1) return vec3(0.16, 0.62, 1.00);   // move
    if (d == 2) return vec3(1.00, 0.12, 0.10);   // attack
    if (d == 3) return vec3(0.20, 1.00, 0.32);   // act on an ally
    if (d == 4) return vec3(1.00, 0.78, 0.08);   // selected
    if (d == 5) return vec3(0.72, 0.30, 1.00);   // card target
    if (d == 6) return vec3(0.00, 0.90, 0.80);   // inspected reach
    if (d == 7) return vec3(1.00, 0.40, 0.00);   // inspected attack
    return vec3(1.00, 0.42, 0.78);               // inspected piece
}

// The highlight code of the cell under a world point, 0 off the board;
// `borda` runs from 0 at the cell's centre to 1 at its edge.
int destaque_em(vec2 p, out float borda) {
    vec2 q = p + vec2(2.0, 5.0);
    ivec2 cel = ivec2(floor(q + 0.5));
    vec2 f = q + 0.5 - vec2(cel);
    borda = max(abs(f.x - 0.5), abs(f.y - 0.5)) * 2.0;
    if (cel.x < 0 || cel.y < 0 || cel.x > 4 || cel.y > 10) return 0;
    return int(texelFetch(estado, cel, 0).g * 255.0 + 0.5);
}

void fragment() {
    vec2 p = WORLD_POSITION.xz;
    float a = texture(ruido, p * 0.18 + vec2(TIME * 0.012, TIME * 0.007)).r;
    float b = texture(ruido, p * 0.41 - vec2(TIME * 0.018, -TIME * 0.011)).r;
    float v = a * 0.6 + b * 0.4;
    float crosta = smoothstep(0.4, 0.56, v);
    float veio = 1.0 - smoothstep(0.0, 0.06, abs(v - 0.4));
    float pulso = 0.85 + 0.15 * sin(TIME * 1.3 + a * 6.0);
    vec3 quente = mix(cor_fundo.rgb, vec3(1.0, 0.78, 0.25), veio * 0.8);
    vec3 escuro = vec3(0.09, 0.045, 0.03) + cor_fundo.rgb * 0.08;
    vec3 albedo = mix(quente * 0.6, escuro, crosta);
    vec3 emissao = mix(quente * 1.6 * pulso, cor_fundo.rgb * 0.12, crosta) + vec3(1.0, 0.6, 0.2) * veio * 0.6;
    float borda;
    int des = destaque_em(p, borda);
    if (des > 0) {
        vec3 h = cor_destaque(des);
        float inspecao = des >= 6 ? 0.85 : 1.0;
        float aro = smoothstep(0.62, 0.9, borda);
        albedo = mix(albedo, h * 0.55, 0.75);
        emissao = mix(emissao, h * (aro * 0.9 + 0.3) * (0.85 + 0.15 * sin(TIME * 4.0)), 0.85 * inspecao);
    }
    ALBEDO = albedo;
    EMISSION = emissao;
    ROUGHNESS = mix(0.45, 0.95, crosta);
    SPECULAR = 0.4;
}
