// The terrain seal over a piece standing in a forest or in water: the
// terrain's icon on a dark round badge, bobbing gently (each piece in its
// own phase) and facing the camera over everything.
render_mode unshaded, billboard, depth_test_disabled, cull_disabled;
uniform sampler2D icone;
uniform vec4 cor : color = vec4(0.18, 0.56, 0.24, 1.0);
uniform float fase = 0.0;

void vertex() {
    VERTEX.y += 0.025 * sin(TIME * 2.2 + fase);
}

void fragment() {
    vec2 p = UV - 0.5;
    float r = length(p);
    float px = fwidth(r) + 1e-4;
    float disco = 1.0 - smoothstep(0.46 - px, 0.46 + px, r);
    float aro = smoothstep(0.38 - px, 0.38 + px, r) * disco;
    vec2 uv = (UV - 0.5) * 1.45 + 0.5;
    float dentro = step(0.0, uv.x) * step(uv.x, 1.0) * step(0.0, uv.y) * step(uv.y, 1.0);
    float ic = texture(icone, uv).a * dentro;
    vec3 fundo = vec3(0.06, 0.07, 0.09);
    vec3 c = mix(fundo, cor.rgb, aro);
    c = mix(c, vec3(1.0), ic * (1.0 - aro));
    c = mix(c, cor.rgb * 1.25 + 0.1, ic * (1.0 - aro) * 0.35);
    ALBEDO = c;
    ALPHA = disco * 0.95;
}
