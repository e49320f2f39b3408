// The page's monitor: the mode 13h canvas and the text screen sized 4:3 in the stage, the look
// the picture is shown in, and fullscreen (a button, F11, Alt+Enter or a double-click). page.js
// uses it as velmarinScreen.
//
// The 320 x 200 canvas page.js draws stays the exact screen (the check mode and the tests read
// it); over it, at the display's own pixels, a second canvas shows it in the look: 'crt' through
// WebGL (page_crt.js; without WebGL an approximation on the 2-D canvas), or 'sharp', scaled
// sharp-bilinear so that every screen pixel is as large as the others at any size.
'use strict';

window.velmarinScreen = (function () {
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const textScreen = document.getElementById('text-screen');
  const controls = document.getElementById('controls');

  // The picture's shape on a VGA monitor, and the text screen's character cells.
  const aspectWidth = 4;
  const aspectHeight = 3;
  const baseWidth = 320;  // the 4:3 box at scale 1: 320 x 240
  const textColumns = 80;
  const textRows = 25;

  // ---- the 4:3 box: the largest whole multiple of 320 x 240 device pixels that fits (a phone's
  // two or three device pixels a CSS pixel fill more of its screen), else as large as fits
  function boxSize() {
    const width = stage.clientWidth;
    const height = stage.clientHeight;
    const baseHeight = (baseWidth * aspectHeight) / aspectWidth;
    const pixels = window.devicePixelRatio || 1;
    const scale = Math.floor(Math.min((width * pixels) / baseWidth, (height * pixels) / baseHeight));
    if (scale >= pixels) {
      return { width: (baseWidth * scale) / pixels, height: (baseHeight * scale) / pixels };
    }
    if (width * aspectHeight > height * aspectWidth)
      return { width: Math.round((height * aspectWidth) / aspectHeight), height: height };
    return { width: width, height: Math.round((width * aspectHeight) / aspectWidth) };
  }

  // The text screen's 80 columns fill the box's width and its 25 rows its height: the font is
  // sized by its measured advance, then stretched upright as the monitor stretches text mode.
  let textAdvance = 0;
  function measureTextAdvance() {
    const measure = document.createElement('canvas').getContext('2d');
    measure.font = '100px ' + getComputedStyle(textScreen).fontFamily;
    return measure.measureText('M'.repeat(textColumns)).width / textColumns / 100;
  }

  function layout() {
    const box = boxSize();
    canvas.style.width = box.width + 'px';
    canvas.style.height = box.height + 'px';
    if (!textAdvance) textAdvance = measureTextAdvance() || 0.6;
    const fontSize = box.width / (textColumns * textAdvance);
    textScreen.style.fontSize = fontSize + 'px';
    textScreen.style.width = box.width + 'px';
    textScreen.style.height = textRows * fontSize + 'px';
    textScreen.style.transform = 'scaleY(' + box.height / (textRows * fontSize) + ')';
  }
  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', () => {
    if (document.fullscreenElement && navigator.keyboard && navigator.keyboard.lock) {
      // Escape then reaches the demo; holding it leaves fullscreen.
      navigator.keyboard.lock(['Escape']).catch(() => {});
    }
    layout();
  });

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(() => {});
    }
  }
  stage.addEventListener('dblclick', (event) => {
    if (!controls.contains(event.target)) toggleFullscreen();
  });
  document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);

  // Firefox keeps Escape for itself in fullscreen: the first press only leaves it.
  if (/\bFirefox\//.test(navigator.userAgent)) {
    for (const note of document.querySelectorAll('.firefox-only')) note.hidden = false;
  }

  // F11 and Alt+Enter are the page's, as they are the window's.
  function isFullscreenShortcut(event) {
    const enter = event.code === 'Enter' || event.code === 'NumpadEnter';
    return event.code === 'F11' || (enter && event.altKey);
  }

  // ---- the look
  const looks = ['sharp', 'crt'];
  // The CRT where a graphics card's WebGL draws it; the sharp look where only the 2-D canvas would
  // approximate it or the WebGL runs on the CPU.
  let currentLook = 'crt';
  const glCanvas = document.createElement('canvas');
  const flatCanvas = document.createElement('canvas');
  for (const shown of [glCanvas, flatCanvas]) {
    shown.className = 'screen-look';
    shown.setAttribute('aria-hidden', 'true');
    shown.hidden = true;
    shown.style.position = 'absolute';
    shown.style.pointerEvents = 'none';
    stage.insertBefore(shown, canvas.nextSibling);
  }
  const crt = window.velmarinCrt.create(glCanvas);  // null where WebGL is missing
  if (!crt || crt.software) currentLook = 'sharp';
  const flat = flatCanvas.getContext('2d', { alpha: false });
  const whole = document.createElement('canvas');  // the whole multiple, for sharp-bilinear
  const wholeContext = whole.getContext('2d', { alpha: false });

  // Redraw only when page.js has drawn, the size changed or the look did.
  const screenContext = canvas.getContext('2d', { alpha: false });
  let changed = true;
  for (const name of ['putImageData', 'fillRect']) {
    const original = screenContext[name].bind(screenContext);
    screenContext[name] = (...args) => {
      original(...args);
      changed = true;
    };
  }

  // Nearest to the largest whole multiple of the screen, then one smooth step to the size.
  function drawSharp(target, width, height) {
    const across = Math.max(1, Math.floor(width / canvas.width));
    const down = Math.max(1, Math.floor(height / canvas.height));
    if (whole.width !== canvas.width * across || whole.height !== canvas.height * down) {
      whole.width = canvas.width * across;
      whole.height = canvas.height * down;
    }
    wholeContext.imageSmoothingEnabled = false;
    wholeContext.drawImage(canvas, 0, 0, whole.width, whole.height);
    target.imageSmoothingEnabled = true;
    target.imageSmoothingQuality = 'low';  // bilinear
    target.drawImage(whole, 0, 0, width, height);
  }

  // Without WebGL: the sharp picture under the lines' and the grille's average pattern, with
  // its light restored by a faint blurred copy. Only an approximation of the model.
  let patternFor = '';
  let pattern = null;
  function drawCrtFlat(width, height) {
    drawSharp(flat, width, height);
    const key = width + 'x' + height;
    if (patternFor !== key) {
      const figures = window.velmarinCrt.figures;
      const tile = document.createElement('canvas');
      tile.width = width >= 3 * 320 ? figures.mask_pitch : 1;
      tile.height = height;
      const tileContext = tile.getContext('2d');
      const lines = 200 * figures.lines_per_row;
      const sigma = (figures.spot_sigma_dark + figures.spot_sigma_bright) / 2;
      for (let y = 0; y < height; ++y) {
        const position = ((y + 0.5) * lines) / height;
        const d = position - Math.floor(position) - 0.5;
        const line = Math.exp((-0.5 * d * d) / (sigma * sigma));
        for (let x = 0; x < tile.width; ++x) {
          const gain = (c) => (tile.width === 1 ? 1 : x === c ? 1 : figures.mask_dim / figures.mask_lit);
          const level = (c) => Math.round(255 * line * gain(c));
          tileContext.fillStyle = 'rgb(' + level(0) + ',' + level(1) + ',' + level(2) + ')';
          tileContext.fillRect(x, y, 1, 1);
        }
      }
      pattern = flat.createPattern(tile, 'repeat-x');
      patternFor = key;
    }
    flat.globalCompositeOperation = 'multiply';
    flat.fillStyle = pattern;
    flat.fillRect(0, 0, width, height);
    flat.globalCompositeOperation = 'lighter';
    flat.globalAlpha = 0.25;
    flat.filter = 'blur(' + Math.round(width / 320) + 'px)';
    flat.drawImage(canvas, 0, 0, width, height);
    flat.filter = 'none';
    flat.globalAlpha = 1;
    flat.globalCompositeOperation = 'source-over';
  }

  function drawLook() {
    requestAnimationFrame(drawLook);
    const showing = !canvas.hidden && canvas.width > 0 && canvas.style.width !== '';
    if (!showing) {
      glCanvas.hidden = flatCanvas.hidden = true;
      canvas.style.opacity = '';
      changed = true;
      return;
    }
    const ratio = window.devicePixelRatio || 1;
    const cssWidth = parseFloat(canvas.style.width);
    const cssHeight = parseFloat(canvas.style.height);
    const width = Math.round(cssWidth * ratio);
    const height = Math.round(cssHeight * ratio);
    const shown = currentLook === 'crt' && crt ? glCanvas : flatCanvas;
    const other = shown === glCanvas ? flatCanvas : glCanvas;
    const place = shown.style.left !== canvas.offsetLeft + 'px' ||
      shown.style.top !== canvas.offsetTop + 'px' || shown.width !== width ||
      shown.height !== height || shown.hidden;
    if (!changed && !place) return;
    if (place) {
      shown.style.left = canvas.offsetLeft + 'px';
      shown.style.top = canvas.offsetTop + 'px';
      shown.style.width = cssWidth + 'px';
      shown.style.height = cssHeight + 'px';
      shown.width = width;
      shown.height = height;
    }
    if (shown === glCanvas) crt.draw(canvas);
    else if (currentLook === 'crt') drawCrtFlat(width, height);
    else drawSharp(flat, width, height);
    shown.hidden = false;
    other.hidden = true;
    canvas.style.opacity = '0';
    changed = false;
  }
  requestAnimationFrame(drawLook);

  // 'sharp' or 'crt'; any other name is refused.
  function setLook(name) {
    if (!looks.includes(name)) throw new RangeError("no look '" + name + "' (sharp or crt)");
    currentLook = name;
    changed = true;
  }
  function look() {
    return currentLook;
  }
  // The look key (C) and the control bar's switch: the other look.
  function switchLook() {
    setLook(currentLook === 'crt' ? 'sharp' : 'crt');
    return currentLook;
  }
  // How the look is drawn now: 'webgl', '2d' or 'none' before the first picture.
  function lookRenderer() {
    if (!glCanvas.hidden) return 'webgl';
    return flatCanvas.hidden ? 'none' : '2d';
  }

  return {
    layout, toggleFullscreen, isFullscreenShortcut, setLook, look, switchLook, lookRenderer,
  };
})();
