// The board's lamps: one instanced sphere each, in its own colour, lit from
// within; the per-lamp phase (0 or 0.5) makes neighbours blink in turn.
render_mode unshaded;

void fragment() {
    float fase = INSTANCE_CUSTOM.x;
    float onda = 0.5 + 0.5 * sin(6.2831853 * (TIME * 0.55 + fase));
    float pisca = mix(0.45, 1.0, smoothstep(0.25, 0.75, onda));
    float borda = pow(1.0 - clamp(dot(NORMAL, VIEW), 0.0, 1.0), 2.0);
    ALBEDO = COLOR.rgb * (0.55 + 1.1 * pisca) + vec3(0.25) * pisca * (1.0 - borda);
}
