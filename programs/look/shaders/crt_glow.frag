// One of the glow's two passes at the screen's size: light blurred across, then down, each stored
// as a drive (light to the power 1 / gamma) so that eight bits keep the faint light near black.
// The host puts the figures, screen_width, screen_height and glow_radius before this as #defines.
#ifdef GL_ES
precision highp float;
#endif
uniform sampler2D source;
uniform vec2 step;
uniform float taps[2 * glow_radius + 1];
void main() {
  vec2 at = gl_FragCoord.xy / vec2(screen_width, screen_height);
  vec3 sum = vec3(0.0);
  for (int k = -glow_radius; k <= glow_radius; ++k) {
    vec2 p = at + float(k) * step;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) continue;
    sum += taps[k + glow_radius] * pow(texture2D(source, p).rgb, vec3(gun_gamma));
  }
  gl_FragColor = vec4(pow(sum, vec3(1.0 / gun_gamma)), 1.0);
}
