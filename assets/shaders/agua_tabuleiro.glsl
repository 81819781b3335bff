// Clear water (tipo 0) or swamp (tipo 2) over the sunk water cells: two
// layers of moving ripples, the floor showing through where it is shallow,
// light foam along the banks of dry neighbours; a highlighted cell takes
// the hue and glowing rim of its code, as on dry cells.
render_mode blend_mix;
uniform sampler2D ruido;
uniform sampler2D ondas;
uniform sampler2D ruido_tab;
uniform sampler2D estado;
uniform vec4 terra : color = vec4(0.361, 0.251, 0.161, 1.0);
uniform vec4 agua1 : color = vec4(0.165, 0.435, 0.690, 1.0);
uniform vec4 cor_raso : color = vec4(0.4, 0.7, 0.9, 0.62);
uniform vec4 cor_fundo : color = vec4(0.1, 0.3, 0.5, 0.94);
uniform float altura = 0.125;
uniform float folga = 0.035;
uniform float tipo = 0.0;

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

bool molhada(ivec2 c) {
    if (c.x < 0 || c.y < 0 || c.x > 4 || c.y > 10) return false;
    return int(texelFetch(estado, c, 0).r * 255.0 + 0.5) == 3;
}

void fragment() {
    vec2 p = WORLD_POSITION.xz;
    float pantano = step(1.5, tipo);
    float vel = mix(1.0, 0.35, pantano);
    vec3 n1 = texture(ondas, p * 0.19 + vec2(TIME * 0.031, TIME * 0.017) * vel).rgb * 2.0 - 1.0;
    vec3 n2 = texture(ondas, p * 0.33 - vec2(TIME * 0.023, -TIME * 0.029) * vel).rgb * 2.0 - 1.0;
    vec2 inclina = (n1.xy + n2.xy) * mix(0.22, 0.1, pantano);
    NORMAL = normalize(vec3(inclina.x, 1.0, inclina.y));

    // Where in its cell this point lies, and how near a dry bank it is.
    vec2 q = p + vec2(2.0, 5.0);
    ivec2 cel = ivec2(floor(q + 0.5));
    vec2 f = q + 0.5 - vec2(cel);  // 0..1 across the cell
    float margem = 1.0;
    if (!molhada(cel + ivec2(-1, 0))) margem = min(margem, f.x);
    if (!molhada(cel + ivec2(1, 0))) margem = min(margem, 1.0 - f.x);
    if (!molhada(cel + ivec2(0, -1))) margem = min(margem, f.y);
    if (!molhada(cel + ivec2(0, 1))) margem = min(margem, 1.0 - f.y);

    float r = texture(ruido, p * 0.12 + vec2(TIME * 0.01)).r;
    float fundo = clamp(0.35 + r * 0.6 - (1.0 - smoothstep(0.0, 0.3, margem)) * 0.5, 0.0, 1.0);
    vec4 cor = mix(cor_raso, cor_fundo, fundo);
    // Light dancing on the floor.
    float caustica = pow(clamp(1.0 - abs(n1.x + n2.y) * 1.6, 0.0, 1.0), 6.0) * (1.0 - pantano);
    vec3 c = cor.rgb + vec3(0.55, 0.8, 0.9) * caustica * 0.18;
    if (pantano > 0.5) {
        float lodo = smoothstep(0.55, 0.75, texture(ruido_tab, p * 0.6).g);
        c = mix(c, vec3(0.33, 0.42, 0.16), lodo * 0.6);
        cor.a = max(cor.a, 0.85 + 0.1 * lodo);
    }
    float espuma = (1.0 - smoothstep(0.0, folga * 2.5 + 0.05 + 0.05 * sin(TIME * 1.7 + p.x * 5.0), margem));
    espuma *= 0.6 + 0.4 * texture(ruido_tab, p * 1.8 + vec2(TIME * 0.05, 0.0)).b;
    c = mix(c, vec3(0.92, 0.97, 1.0), espuma * mix(0.75, 0.35, pantano));

    float alfa = clamp(cor.a + espuma * 0.3, 0.0, 1.0);
    vec3 emissao = vec3(0.0);
    float borda;
    int des = destaque_em(p, borda);
    if (des > 0) {
        vec3 h = cor_destaque(des);
        float pulso = 0.85 + 0.15 * sin(TIME * 4.0);
        float inspecao = des >= 6 ? 0.85 : 1.0;
        float aro = smoothstep(0.62, 0.9, borda);
        c = mix(c, h * 0.5, max(0.75 * inspecao, aro));  // the rim glows on the hue, never white
        alfa = max(alfa, 0.9);
        emissao = h * (aro * 0.9 + 0.1) * pulso * inspecao;
    }

    ALBEDO = c;
    ALPHA = alfa;
    ROUGHNESS = mix(0.06, 0.35, pantano);
    SPECULAR = 0.9;
    METALLIC = 0.0;
    EMISSION = emissao;
}
