// The board's cells: grass in two checkered pairs of shades, stony and
// forest ground, the sunk floor of water cells, earth on the block sides;
// then the highlights, the home rows and the sweeps of light of the cards.
// Per cell, the state image holds terrain (r), highlight (g) and zone (b).
uniform sampler2D estado;
uniform sampler2D ruido_tab;
uniform vec4 grama1 : color = vec4(0.247, 0.490, 0.227, 1.0);
uniform vec4 grama2 : color = vec4(0.184, 0.380, 0.188, 1.0);
uniform vec4 grama3 : color = vec4(0.282, 0.541, 0.259, 1.0);
uniform vec4 grama4 : color = vec4(0.208, 0.420, 0.204, 1.0);
uniform vec4 mata1 : color = vec4(0.173, 0.416, 0.188, 1.0);
uniform vec4 mata2 : color = vec4(0.122, 0.310, 0.145, 1.0);
uniform vec4 agua1 : color = vec4(0.165, 0.435, 0.690, 1.0);
uniform vec4 agua2 : color = vec4(0.247, 0.584, 0.847, 1.0);
uniform vec4 terra : color = vec4(0.361, 0.251, 0.161, 1.0);
uniform float flores = 1.0;
uniform float varre_modo = 0.0;
uniform vec2 varre_origem = vec2(0.0, 0.0);
uniform float varre_dir = 1.0;
uniform float varre_largura = 0.9;
uniform vec4 varre_cor : color = vec4(1.0, 1.0, 1.0, 1.0);
uniform vec2 varre_z = vec2(-99.0, 99.0);
uniform float varre_alcance = 99.0;
uniform float varre_sombra = 0.0;
uniform float varre_forca = 0.0;
uniform float varre_pos = 0.0;

int canal(vec4 v, int i) { return int(v[i] * 255.0 + 0.5); }

// Each highlight code by hue (the same table in agua_tabuleiro and
// lava_tabuleiro): saturated enough to read over every biome's ground.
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

void fragment() {
    ivec2 cel = ivec2(floor(UV2 + 0.5));
    vec4 st = texelFetch(estado, cel, 0);
    int ter = canal(st, 0), des = canal(st, 1), zona = canal(st, 2);
    vec2 p = WORLD_POSITION.xz;
    float n1 = texture(ruido_tab, p * 0.21).r;
    float n2 = texture(ruido_tab, p * 0.83 + vec2(0.37, 0.11)).g;
    float n3 = texture(ruido_tab, p * 2.7 + vec2(0.13, 0.71)).b;
    bool par = ((cel.x + cel.y) & 1) == 0;
    float borda = max(abs(UV.x - 0.5), abs(UV.y - 0.5)) * 2.0;  // 0 at the centre, 1 at the outer edge

    vec3 c;
    float rough = 0.88;
    if (COLOR.r < 0.5) {
        // Block sides: layered earth, darker downward.
        float h = clamp((WORLD_POSITION.y + 0.22) / 0.22, 0.0, 1.0);
        float estrato = 0.85 + 0.15 * sin(WORLD_POSITION.y * 90.0 + n2 * 6.0);
        c = terra.rgb * mix(0.55, 1.0, h) * estrato;
        if (ter != 3) c = mix(c, (par ? grama2.rgb : grama4.rgb) * 0.8, smoothstep(0.78, 0.95, h));
    } else if (ter == 3) {
        // The floor under the water: sand and pebbles toward the water's colour.
        c = mix(terra.rgb * 1.25, agua1.rgb * 0.9, 0.35 + 0.3 * n1);
        c *= 0.85 + 0.25 * n3;
    } else {
        vec3 g1 = par ? grama1.rgb : grama2.rgb;
        vec3 g2 = par ? grama3.rgb : grama4.rgb;
        c = mix(g1, g2, smoothstep(0.3, 0.7, n1));
        c *= 0.92 + 0.16 * n2;
        // Blades: fine light and dark flecks.
        c *= 0.94 + 0.12 * smoothstep(0.45, 0.75, n3);
        if (ter == 2) {
            vec3 m = mix(mata1.rgb, mata2.rgb, n2);
            c = mix(c, m * (0.85 + 0.2 * n3), 0.75);
        } else if (ter == 1) {
            // Gravel: the grass's own brightness in grey, so it suits every biome.
            float l = dot(c, vec3(0.3, 0.55, 0.15));
            vec3 pedra = vec3(l * 1.05, l, l * 0.95) * (0.75 + 0.4 * n2);
            c = mix(c, pedra, smoothstep(0.3, 0.6, n1 * 0.6 + n3 * 0.5) * 0.7);
        } else if (flores > 0.5) {
            float f = step(0.93, n3) * step(0.55, n2) * (1.0 - smoothstep(0.7, 0.9, borda));
            vec3 fc = mix(vec3(1.0, 0.92, 0.35), vec3(1.0, 0.55, 0.75), step(0.5, fract(n1 * 7.0)));
            c = mix(c, fc, f);
        }
        // A soft rim of light on the bevel.
        c *= mix(1.0, 1.12, smoothstep(0.8, 0.95, borda));
    }

    vec3 emissao = vec3(0.0);
    if (COLOR.r >= 0.5) {
        // Home rows: a faint wash of the side's colour.
        if (zona == 1) c = mix(c, vec3(0.23, 0.55, 1.0) * 0.55, 0.10);
        if (zona == 2) c = mix(c, vec3(0.90, 0.28, 0.30) * 0.55, 0.10);
        if (des > 0) {
            // The whole cell takes the code's hue, its rim glows brighter;
            // the inspection codes are the same looks, softer.
            vec3 h = cor_destaque(des);
            float pulso = 0.85 + 0.15 * sin(TIME * 4.0);
            float inspecao = des >= 6 ? 0.85 : 1.0;
            float aro = smoothstep(0.62, 0.9, borda);
            c = mix(c, h * 0.5, max(0.75 * inspecao, aro));  // the rim glows on the hue, never white
            emissao += h * (aro * 0.9 + 0.1) * pulso * inspecao;
        }
    }

    if (varre_modo > 0.5 && varre_forca > 0.0) {
        float dentro = 1.0;
        float d;
        if (varre_modo < 1.5) {
            d = (p.y - varre_origem.y) * varre_dir;
            dentro = step(varre_z.x, p.y) * step(p.y, varre_z.y);
            float atras = (1.0 - smoothstep(varre_pos - varre_largura, varre_pos, d)) * step(0.0, d);
            c *= 1.0 - varre_sombra * varre_forca * atras * dentro * 0.6;
        } else {
            vec2 q = p - varre_origem;
            d = varre_modo < 2.5 ? length(q) : max(abs(q.x), abs(q.y));
            if (varre_modo > 2.5) dentro = step(d, varre_alcance + 0.5);
        }
        float banda = 1.0 - clamp(abs(d - (varre_pos - varre_largura * 0.5)) / (varre_largura * 0.5), 0.0, 1.0);
        banda = banda * banda * (3.0 - 2.0 * banda);
        if (varre_modo > 2.5) banda = max(banda, 0.35 * (1.0 - smoothstep(0.0, varre_pos, d)));
        emissao += varre_cor.rgb * banda * varre_forca * dentro * 1.6;
    }

    ALBEDO = c;
    ROUGHNESS = rough;
    SPECULAR = 0.3;
    EMISSION = emissao;
}
