// The CRT look through WebGL: the screen canvas as a VGA monitor of 1993 shows mode 13h, drawn at
// the display's own pixels. The model and its figures are the recorder's and the window's
// (programs/look/crt_model.cpp, crt_figures.h, derived in docs/crt.md); a test holds these
// figures equal to those. page_screen.js uses it as velmarinCrt.
'use strict';

window.velmarinCrt = (function () {
  const figures = {
    gun_gamma: 2.45,
    lines_per_row: 2,
    spot_sigma_dark: 0.25,
    spot_sigma_bright: 0.50,
    spread_half_width: 0.25,
    mask_pitch: 3,
    mask_lit: 1.30,
    mask_dim: 0.85,
    mask_min_scale: 3.0,
    glow_share: 0.05,
    glow_sigma: 1.5,
  };
  const screenWidth = 320;
  const screenHeight = 200;
  const pixelAspect = 1.2;  // mode 13h's pixels on a 4:3 screen
  const glowRadius = 5;

  function number(value) {
    const text = String(value);
    return text.includes('.') || text.includes('e') ? text : text + '.0';
  }
  const defines = Object.entries(figures)
    .map(([name, value]) => '#define ' + name + ' ' + number(value))
    .join('\n');

  const vertexSource = `
attribute vec2 corner;
void main() { gl_Position = vec4(corner, 0.0, 1.0); }`;

  // The glow's two passes at the screen's size: light blurred across, then down, each stored as a
  // drive (light to the power 1 / gamma) so that eight bits keep the faint light near black.
  const glowSource = `
precision highp float;
${defines}
uniform sampler2D source;
uniform vec2 step;
uniform float taps[${2 * glowRadius + 1}];
uniform float decodeSource;
void main() {
  vec2 at = gl_FragCoord.xy / vec2(${screenWidth}.0, ${screenHeight}.0);
  vec3 sum = vec3(0.0);
  for (int k = -${glowRadius}; k <= ${glowRadius}; ++k) {
    vec2 p = at + float(k) * step;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) continue;
    sum += taps[k + ${glowRadius}] * pow(texture2D(source, p).rgb, vec3(gun_gamma));
  }
  gl_FragColor = vec4(pow(sum, vec3(1.0 / gun_gamma)), 1.0);
}`;

  const lookSource = `
precision highp float;
${defines}
uniform sampler2D screen;
uniform sampler2D glow;
uniform vec2 size;  // the output, in pixels

vec3 pixelLight(float column, float row) {
  if (column < 0.0 || column >= ${screenWidth}.0 || row < 0.0 || row >= ${screenHeight}.0)
    return vec3(0.0);
  vec2 at = (vec2(column, row) + 0.5) / vec2(${screenWidth}.0, ${screenHeight}.0);
  return pow(texture2D(screen, at).rgb, vec3(gun_gamma));
}
float covered(float t) { return smoothstep(-spread_half_width, spread_half_width, t); }
float spreadShare(float u, float index) { return covered(u - index) - covered(u - index - 1.0); }

// The beam's light along screen row \`row\` at position u.
vec3 rowLight(float u, float row) {
  if (row < 0.0 || row >= ${screenHeight}.0) return vec3(0.0);
  float i = min(floor(u), ${screenWidth - 1}.0);
  vec3 sum = vec3(0.0);
  for (int k = -1; k <= 1; ++k)
    sum += spreadShare(u, i + float(k)) * pixelLight(i + float(k), row);
  vec2 at = (vec2(i, row) + 0.5) / vec2(${screenWidth}.0, ${screenHeight}.0);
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
  float x = floor(gl_FragCoord.x);
  float y = size.y - 1.0 - floor(gl_FragCoord.y);
  float lines = ${screenHeight}.0 * lines_per_row;
  float top = y * lines / size.y;
  float bottom = (y + 1.0) * lines / size.y;
  float middle = (top + bottom) / 2.0;
  float row = min(floor(middle / lines_per_row), ${screenHeight - 1}.0);
  float firstLine = row * lines_per_row;
  float other = middle >= firstLine + lines_per_row / 2.0 ? lines_per_row : -lines_per_row;
  float u = (x + 0.5) * ${screenWidth}.0 / size.x;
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
  if (size.x / ${screenWidth}.0 >= mask_min_scale) {
    float stripe = mod(x, mask_pitch);
    vec3 lit = vec3(stripe < 0.5 ? 1.0 : 0.0, stripe > 0.5 && stripe < 1.5 ? 1.0 : 0.0, stripe > 1.5 ? 1.0 : 0.0);
    light *= mix(vec3(mask_dim), vec3(mask_lit), lit);
  }
  gl_FragColor = vec4(pow(clamp(light, 0.0, 1.0), vec3(1.0 / gun_gamma)), 1.0);
}`;

  function glowTaps(sigma) {
    const taps = [];
    let sum = 0;
    for (let i = -glowRadius; i <= glowRadius; ++i) {
      const tap = Math.exp((-0.5 * i * i) / (sigma * sigma));
      taps.push(tap);
      sum += tap;
    }
    return taps.map((tap) => tap / sum);
  }

  // A WebGL drawer for `canvas`, or null where the browser offers no WebGL.
  function create(canvas) {
    const gl = canvas.getContext('webgl', { alpha: false, antialias: false, depth: false });
    if (!gl) return null;
    function shader(type, source) {
      const s = gl.createShader(type);
      gl.shaderSource(s, source);
      gl.compileShader(s);
      if (!gl.getShaderParameter(s, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(s));
      return s;
    }
    function program(fragment) {
      const p = gl.createProgram();
      gl.attachShader(p, shader(gl.VERTEX_SHADER, vertexSource));
      gl.attachShader(p, shader(gl.FRAGMENT_SHADER, fragment));
      gl.bindAttribLocation(p, 0, 'corner');
      gl.linkProgram(p);
      if (!gl.getProgramParameter(p, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(p));
      return p;
    }
    function texture(filter) {
      const t = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, t);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, filter);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, filter);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      return t;
    }
    function target() {
      const t = texture(gl.NEAREST);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, screenWidth, screenHeight, 0, gl.RGBA,
                    gl.UNSIGNED_BYTE, null);
      const f = gl.createFramebuffer();
      gl.bindFramebuffer(gl.FRAMEBUFFER, f);
      gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, t, 0);
      return { texture: t, framebuffer: f };
    }
    let look, glowPass;
    try {
      look = program(lookSource);
      glowPass = program(glowSource);
    } catch (error) {
      console.warn('velmarin: no CRT shader: ' + error.message);
      return null;
    }
    const corners = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, corners);
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
    const screenTexture = texture(gl.NEAREST);
    const across = target();
    const down = target();
    const acrossTaps = glowTaps(figures.glow_sigma);
    const downTaps = glowTaps(figures.glow_sigma / pixelAspect);

    function glowStep(source, into, step, taps) {
      gl.bindFramebuffer(gl.FRAMEBUFFER, into.framebuffer);
      gl.viewport(0, 0, screenWidth, screenHeight);
      gl.useProgram(glowPass);
      gl.activeTexture(gl.TEXTURE0);
      gl.bindTexture(gl.TEXTURE_2D, source);
      gl.uniform1i(gl.getUniformLocation(glowPass, 'source'), 0);
      gl.uniform2fv(gl.getUniformLocation(glowPass, 'step'), step);
      gl.uniform1fv(gl.getUniformLocation(glowPass, 'taps'), taps);
      gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    }

    // Draws `source` (the 320 x 200 screen canvas) over the whole of the canvas.
    function draw(source) {
      gl.bindTexture(gl.TEXTURE_2D, screenTexture);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, source);
      // The canvas's first row is the texture's first (t = 0); the glow's passes keep that order.
      glowStep(screenTexture, across, [1 / screenWidth, 0], acrossTaps);
      glowStep(across.texture, down, [0, 1 / screenHeight], downTaps);
      gl.bindFramebuffer(gl.FRAMEBUFFER, null);
      gl.viewport(0, 0, canvas.width, canvas.height);
      gl.useProgram(look);
      gl.activeTexture(gl.TEXTURE0);
      gl.bindTexture(gl.TEXTURE_2D, screenTexture);
      gl.uniform1i(gl.getUniformLocation(look, 'screen'), 0);
      gl.activeTexture(gl.TEXTURE1);
      gl.bindTexture(gl.TEXTURE_2D, down.texture);
      gl.uniform1i(gl.getUniformLocation(look, 'glow'), 1);
      gl.uniform2f(gl.getUniformLocation(look, 'size'), canvas.width, canvas.height);
      gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    }
    // A WebGL that rasterises on the CPU (SwiftShader, llvmpipe) draws the look at several cores'
    // worth of CPU time.
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    const renderer = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : '';
    const software = /SwiftShader|llvmpipe|softpipe|software/i.test(renderer);
    return { draw, software };
  }

  return { figures, create };
})();
