// Lava over the sunk cells: a dark moving crust over glowing rivers, brighter
// where the cracks open, pulsing slowly.
uniform sampler2D ruido;
uniform sampler2D estado;
uniform vec4 cor_fundo : color = vec4(0.824, 0.29, 0.102, 1.0);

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
    ALBEDO = mix(quente * 0.6, escuro, crosta);
    EMISSION = mix(quente * 1.6 * pulso, cor_fundo.rgb * 0.12, crosta) + vec3(1.0, 0.6, 0.2) * veio * 0.6;
    ROUGHNESS = mix(0.45, 0.95, crosta);
    SPECULAR = 0.4;
}
