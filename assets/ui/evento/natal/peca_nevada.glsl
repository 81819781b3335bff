// The shared piece material with snow on it, for the board's scenery during a
// winter event: the same colours and per-instance values, and a white cover
// on every face that looks up, thicker the flatter the face.
uniform vec4 time_cor : color = vec4(0.227, 0.553, 1.0, 1.0);
uniform vec4 time_escura : color = vec4(0.102, 0.31, 0.659, 1.0);
uniform float flash = 0.0;
uniform float brilho = 0.0;
uniform vec4 brilho_cor : color = vec4(1.0, 1.0, 1.0, 1.0);
uniform float cinza = 0.0;
uniform float gelo = 0.0;

vec3 cor_peca(vec4 c) {
    vec3 time = mix(time_cor.rgb, time_escura.rgb, clamp(c.a * 2.0, 0.0, 1.0));
    return mix(c.rgb * time, c.rgb, clamp(c.a * 2.0 - 1.0, 0.0, 1.0));
}

void fragment() {
    vec3 c = cor_peca(COLOR);
    float luz = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(c, vec3(luz) * vec3(0.82, 0.84, 0.9), clamp(cinza, 0.0, 1.0));
    float borda = pow(1.0 - clamp(dot(NORMAL, VIEW), 0.0, 1.0), 2.0);
    float g = clamp(gelo, 0.0, 1.0);
    c = mix(c, vec3(0.42, 0.72, 1.0) * (0.55 + luz), g * 0.65);
    float neve = smoothstep(0.45, 0.8, NORMAL.y);
    c = mix(c, vec3(0.9, 0.94, 1.0), neve * 0.88);
    ALBEDO = c;
    ROUGHNESS = mix(mix(0.72, 0.3, g), 0.9, neve);
    SPECULAR = 0.35 + 0.4 * g;
    RIM = 0.35;
    RIM_TINT = 0.6;
    EMISSION = vec3(0.95, 0.92, 0.86) * clamp(flash, 0.0, 1.0) * 0.9
             + brilho_cor.rgb * max(brilho, 0.0) * (0.28 + 0.9 * borda)
             + vec3(0.55, 0.85, 1.0) * g * (0.08 + 0.7 * borda);
}
