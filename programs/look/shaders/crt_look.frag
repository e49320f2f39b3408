// The CRT look at the output's own pixels: the screen's drives (texture row 0 is the screen's top
// row) and their glow in, the light a VGA monitor of 1993 gives each output pixel out. The same
// formulas as the software model (programs/look/crt_model.cpp), per pixel. The host puts the
// figures, screen_width, screen_height and glow_radius before this as #defines.
#ifdef GL_ES
precision highp float;
#endif
uniform sampler2D screen;
uniform sampler2D glow;
uniform vec2 size;    // the output, in pixels
uniform vec2 origin;  // its lower left corner in the framebuffer

vec3 pixelLight(float column, float row) {
  if (column < 0.0 || column >= screen_width || row < 0.0 || row >= screen_height)
    return vec3(0.0);
  vec2 at = (vec2(column, row) + 0.5) / vec2(screen_width, screen_height);
  return pow(texture2D(screen, at).rgb, vec3(gun_gamma));
}
float covered(float t) { return smoothstep(-spread_half_width, spread_half_width, t); }
float spreadShare(float u, float index) { return covered(u - index) - covered(u - index - 1.0); }

// The beam's light along screen row `row` at position u.
vec3 rowLight(float u, float row) {
  if (row < 0.0 || row >= screen_height) return vec3(0.0);
  float i = min(floor(u), screen_width - 1.0);
  vec3 sum = vec3(0.0);
  for (int k = -1; k <= 1; ++k)
    sum += spreadShare(u, i + float(k)) * pixelLight(i + float(k), row);
  vec2 at = (vec2(i, row) + 0.5) / vec2(screen_width, screen_height);
  vec3 scattered = pow(texture2D(glow, at).rgb, vec3(gun_gamma));
  return (1.0 - glow_share) * sum + glow_share * scattered;
}

vec3 errorFunction(vec3 x) {
  vec3 x2 = x * x;
  vec3 e = sqrt(1.0 - exp(-x2 * (1.2732395447 + 0.147 * x2) / (1.0 + 0.147 * x2)));
  return sign(x) * e;
}
vec3 spotIntegral(float d, vec3 sigma) { return 0.5 * (1.0 + errorFunction(d / (sigma * 1.4142135624))); }
vec3 lineShare(float top, float bottom, float centre, vec3 sigma) {
  return (spotIntegral(bottom - centre, sigma) - spotIntegral(top - centre, sigma)) / (bottom - top);
}

void main() {
  float x = floor(gl_FragCoord.x - origin.x);
  float y = size.y - 1.0 - floor(gl_FragCoord.y - origin.y);
  float lines = screen_height * lines_per_row;
  float top = y * lines / size.y;
  float bottom = (y + 1.0) * lines / size.y;
  float middle = (top + bottom) / 2.0;
  float row = min(floor(middle / lines_per_row), screen_height - 1.0);
  float firstLine = row * lines_per_row;
  float other = middle >= firstLine + lines_per_row / 2.0 ? lines_per_row : -lines_per_row;
  float u = (x + 0.5) * screen_width / size.x;
  vec3 own = rowLight(u, row);
  vec3 next = rowLight(u, row + sign(other));
  vec3 ownSigma = spot_sigma_dark + (spot_sigma_bright - spot_sigma_dark) * own;
  vec3 nextSigma = spot_sigma_dark + (spot_sigma_bright - spot_sigma_dark) * next;
  float t = top - firstLine, b = bottom - firstLine;
  vec3 light = vec3(0.0);
  for (int line = 0; line < int(lines_per_row); ++line) {
    light += own * lineShare(t, b, float(line) + 0.5, ownSigma);
    light += next * lineShare(t, b, other + float(line) + 0.5, nextSigma);
  }
  if (size.x / screen_width >= mask_min_scale) {
    float stripe = mod(x, mask_pitch);
    vec3 lit = vec3(stripe < 0.5 ? 1.0 : 0.0, stripe > 0.5 && stripe < 1.5 ? 1.0 : 0.0, stripe > 1.5 ? 1.0 : 0.0);
    light *= mix(vec3(mask_dim), vec3(mask_lit), lit);
  }
  gl_FragColor = vec4(pow(clamp(light, 0.0, 1.0), vec3(1.0 / gun_gamma)), 1.0);
}
