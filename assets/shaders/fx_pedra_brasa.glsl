// A stone glowing from within: dark lumpy rock with cracks of ember light
// that flicker. `escala` is the size of the pattern per model unit.
uniform float escala = 6.0;
varying vec3 local;

float hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float ruido(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x), mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x), mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y),
               f.z);
}

void vertex() {
    local = VERTEX;
}

void fragment() {
    vec3 p = local * escala;
    float n = ruido(p) * 0.6 + ruido(p * 2.1) * 0.3 + ruido(p * 4.3) * 0.1;
    float fenda = 1.0 - smoothstep(0.015, 0.08, abs(n - 0.5));
    float pulso = 0.8 + 0.2 * sin(TIME * 9.0 + n * 23.0);
    ALBEDO = mix(vec3(0.09, 0.075, 0.065), vec3(0.24, 0.2, 0.17), smoothstep(0.3, 0.75, n));
    ROUGHNESS = 1.0;
    EMISSION = vec3(1.0, 0.36, 0.06) * (fenda * 2.6 * pulso + 0.12);
}
