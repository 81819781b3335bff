// The piece material while a piece dissolves: the same look as "peca", with
// the surface eaten away as "sumir" goes from 0 to 1, along a glowing edge.
// Through the holes the board shows, not the model's dark inside, and the
// shadow goes with the surface.
render_mode shadow_discard;
uniform vec4 time_cor : color = vec4(0.227, 0.553, 1.0, 1.0);
uniform vec4 time_escura : color = vec4(0.102, 0.31, 0.659, 1.0);
uniform float flash = 0.0;
uniform float brilho = 0.0;
uniform vec4 brilho_cor : color = vec4(1.0, 1.0, 1.0, 1.0);
uniform float cinza = 0.0;
uniform float gelo = 0.0;
uniform float sumir = 0.0;

vec3 cor_peca(vec4 c) {
    vec3 time = mix(time_cor.rgb, time_escura.rgb, clamp(c.a * 2.0, 0.0, 1.0));
    return mix(c.rgb * time, c.rgb, clamp(c.a * 2.0 - 1.0, 0.0, 1.0));
}

float acaso(vec3 p) {
    return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
}

// Value noise over the world, so the pieces of a model break up together.
float ruido(vec3 p) {
    vec3 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = mix(mix(acaso(i), acaso(i + vec3(1, 0, 0)), f.x), mix(acaso(i + vec3(0, 1, 0)), acaso(i + vec3(1, 1, 0)), f.x), f.y);
    float b = mix(mix(acaso(i + vec3(0, 0, 1)), acaso(i + vec3(1, 0, 1)), f.x), mix(acaso(i + vec3(0, 1, 1)), acaso(i + vec3(1, 1, 1)), f.x), f.y);
    return mix(a, b, f.z);
}

void fragment() {
    vec3 p = (WORLD_POSITION - MODEL_ORIGIN) * 14.0;
    float n = ruido(p) * 0.65 + ruido(p * 2.3) * 0.35;
    float s = clamp(sumir, 0.0, 1.0) * 1.08;
    if (n < s - 0.04) discard;
    vec3 c = cor_peca(COLOR);
    float luz = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(c, vec3(luz) * vec3(0.82, 0.84, 0.9), clamp(cinza, 0.0, 1.0));
    float g = clamp(gelo, 0.0, 1.0);
    c = mix(c, vec3(0.42, 0.72, 1.0) * (0.55 + luz), g * 0.65);
    float borda = pow(1.0 - clamp(dot(NORMAL, VIEW), 0.0, 1.0), 2.0);
    float queima = s > 0.0 ? 1.0 - smoothstep(0.0, 0.09, n - s + 0.04) : 0.0;
    ALBEDO = c;
    ROUGHNESS = 0.72;
    RIM = 0.35;
    RIM_TINT = 0.6;
    EMISSION = vec3(0.95, 0.92, 0.86) * clamp(flash, 0.0, 1.0) * 0.9
             + brilho_cor.rgb * max(brilho, 0.0) * (0.28 + 0.9 * borda)
             + vec3(0.55, 0.85, 1.0) * g * (0.08 + 0.7 * borda)
             + mix(time_cor.rgb, vec3(1.0, 0.75, 0.35), 0.5) * queima * 2.2;
}
