// The CRT look through WebGL: the screen canvas as a VGA monitor of 1993 shows mode 13h, drawn at
// the display's own pixels, by the shaders the window's OpenGL draws it with. The model and its
// figures are the recorder's and the window's (programs/look/crt_model.cpp, crt_figures.h,
// derived in docs/crt.md); a test holds these figures equal to those. page_screen.js uses it as
// velmarinCrt.
'use strict';

window.velmarinCrt = (function () {
  const figures = {
    gun_gamma: 2.45,
    lines_per_row: 2,
    spot_sigma_dark: 0.30,
    spot_sigma_bright: 0.50,
    spread_half_width: 0.25,
    mask_pitch: 3,
    mask_lit: 1.30,
    mask_dim: 0.85,
    mask_min_scale: 3.0,
    glow_share: 0.025,
    glow_sigma: 1.2,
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

  // The shaders are the window's too (programs/look/shaders/, embedded by the build as
  // page_crt_shaders.js); each starts from these figures and sizes.
  const prelude = defines + '\n' +
    '#define screen_width ' + screenWidth + '.0\n' +
    '#define screen_height ' + screenHeight + '.0\n' +
    '#define glow_radius ' + glowRadius + '\n';
  const shaders = window.velmarinCrtShaders;
  const vertexSource = shaders.crt_quad;
  const glowSource = prelude + shaders.crt_glow;
  const lookSource = prelude + shaders.crt_look;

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
      gl.uniform2f(gl.getUniformLocation(look, 'origin'), 0, 0);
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
