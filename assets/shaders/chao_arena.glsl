// The wide ground around the board: two shades of the biome's grass in broad
// patches, with a finer grain so it never looks flat.
uniform sampler2D ruido_tab;
uniform vec4 cor1 : color = vec4(0.21, 0.39, 0.19, 1.0);
uniform vec4 cor2 : color = vec4(0.29, 0.51, 0.27, 1.0);

void fragment() {
    vec2 p = WORLD_POSITION.xz;
    float largo = texture(ruido_tab, p * 0.045).r;
    float medio = texture(ruido_tab, p * 0.19 + vec2(0.31, 0.77)).g;
    float fino = texture(ruido_tab, p * 1.3 + vec2(0.53, 0.19)).b;
    vec3 c = mix(cor1.rgb, cor2.rgb, smoothstep(0.3, 0.7, largo * 0.7 + medio * 0.3));
    c *= 0.9 + 0.14 * medio + 0.08 * (fino - 0.5);
    // Worn earth in a few patches.
    float terra = smoothstep(0.72, 0.86, medio * 0.6 + fino * 0.4) * 0.35;
    c = mix(c, vec3(0.36, 0.27, 0.17), terra);
    ALBEDO = c;
    ROUGHNESS = 0.95;
    SPECULAR = 0.2;
}
