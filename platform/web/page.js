// The page around velmarin.wasm: it fetches the picture files into the virtual PC's DOS folder,
// runs the demo on the page clock (requestAnimationFrame's timestamps) or, for
// ?clock=virtual&frames=LIST, on the virtual clock as fast as it goes, and shows what the PC
// would: the mode 13h picture on a canvas, 4:3, and the text screen at the end.
//
// For tools and tests: window.velmarin tells how far a run is (scene: the run order's state,
// retrace: the newest retrace shown, demoFrame: the frame of the demo it shows, which a check run
// or the recorder shows at that retrace, presented: how many were drawn); a check run fills <pre id="frames"> with "FRAME SHA256" lines
// (the recorder's raw frame: 64000 screen bytes, then 768 DAC values), <pre id="trace"> with the
// recorder's trace lines, and when the run has ended sets the title to "velmarin: done" or
// "velmarin: failed: REASON".
'use strict';

(function () {
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const textScreen = document.getElementById('text-screen');
  const message = document.getElementById('message');
  const context = canvas.getContext('2d', { alpha: false });

  // The picture's shape on a VGA monitor, and the text screen's character cells.
  const aspectWidth = 4;
  const aspectHeight = 3;
  const baseWidth = 320;  // the 4:3 box at scale 1: 320 x 240
  const textColumns = 80;
  const textRows = 25;

  const status = {
    state: 'loading',  // loading, playing, checking, ended
    scene: '',  // the run order's state, as in the recorder's trace
    retrace: 0,
    demoFrame: 0,  // the demo's own frame shown: retrace less those the machine gave up
    presented: 0,
    animationFrames: 0,  // those the played demo waited for
    digests: 0,
  };
  window.velmarin = status;

  const stderrLines = [];
  const keys = [];
  const keptKeys = new Set();
  const digests = [];
  const traceLines = [];
  let imageData = null;
  let running = false;
  let runStarted = false;
  let finished = false;

  // ---- the 4:3 box: the largest whole multiple of 320 x 240 that fits, else as large as fits
  function boxSize() {
    const width = stage.clientWidth;
    const height = stage.clientHeight;
    const baseHeight = (baseWidth * aspectHeight) / aspectWidth;
    const scale = Math.floor(Math.min(width / baseWidth, height / baseHeight));
    if (scale >= 1) return { width: baseWidth * scale, height: baseHeight * scale };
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
  document.getElementById('fullscreen').addEventListener('click', (event) => {
    event.currentTarget.blur();
    toggleFullscreen();
  });
  stage.addEventListener('dblclick', toggleFullscreen);

  // ---- keys: F11 and Alt+Enter are the page's, as they are the window's; the rest go to the PC
  function isFullscreenShortcut(event) {
    const enter = event.code === 'Enter' || event.code === 'NumpadEnter';
    return event.code === 'F11' || (enter && event.altKey);
  }

  window.addEventListener('keydown', (event) => {
    if (isFullscreenShortcut(event)) {
      event.preventDefault();
      if (!event.repeat) {
        keptKeys.add(event.code);
        toggleFullscreen();
      }
      return;
    }
    if (!running) return;
    // Browser shortcuts (Ctrl or Meta held) still work; the PC sees the keys all the same.
    if (!event.ctrlKey && !event.metaKey) event.preventDefault();
    if (!event.repeat) keys.push({ code: event.code, down: true });
  });
  window.addEventListener('keyup', (event) => {
    if (keptKeys.delete(event.code)) {
      event.preventDefault();
      return;
    }
    if (!running) return;
    keys.push({ code: event.code, down: false });
  });

  // ---- what the demo's side calls (page_bridge.js)
  const page = {
    timeMs: 0,
    nextFrame(wakeUp) {
      requestAnimationFrame((time) => {
        status.animationFrames += 1;
        page.timeMs = time;
        wakeUp();
      });
    },
    yieldTurn(frame, wakeUp) {
      message.textContent = 'Checking: retrace ' + frame;
      const channel = new MessageChannel();
      channel.port1.onmessage = () => wakeUp();
      channel.port2.postMessage(null);
    },
    modeSet(mode) {
      const graphics = mode === 0x13;
      canvas.hidden = !graphics;
      message.hidden = graphics || message.hidden;
      if (graphics) {
        context.fillStyle = '#000';
        context.fillRect(0, 0, canvas.width, canvas.height);
      }
    },
    present(frame, demoFrame, rgba, width, height) {
      if (!imageData || imageData.width !== width || imageData.height !== height) {
        canvas.width = width;
        canvas.height = height;
        imageData = context.createImageData(width, height);
      }
      imageData.data.set(rgba);
      context.putImageData(imageData, 0, 0);
      status.retrace = frame;
      status.demoFrame = demoFrame;
      status.presented += 1;
    },
    nextKey() {
      return keys.shift();
    },
    frameDigest(frame, bytes) {
      digests.push(
        crypto.subtle.digest('SHA-256', bytes).then((digest) => {
          status.digests += 1;
          return { frame: frame, hex: hex(digest) };
        }),
      );
    },
    trace(frame, state) {
      status.scene = state;
      traceLines.push(frame + ' ' + state + '\n');
      document.getElementById('trace').textContent = traceLines.join('');
    },
  };

  function hex(buffer) {
    return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');
  }

  // ---- the end of a run
  function showMessage(text) {
    message.textContent = text;
    message.hidden = false;
  }

  // The reason is the demo's own line without the program's name before it.
  function fail(reason, shown) {
    if (finished) return;
    finished = true;
    running = false;
    status.state = 'ended';
    canvas.hidden = true;
    showMessage(shown || reason);
    document.title = 'velmarin: failed: ' + reason;
  }

  function stderrReason(exitCode) {
    const lines = stderrLines.filter((line) => line.trim() !== '');
    if (lines.length === 0) return { reason: 'exit code ' + exitCode, shown: '' };
    const last = lines[lines.length - 1];
    return { reason: last.replace(/^velmarin: /, ''), shown: lines.join('\n') };
  }

  function showTextScreen(vm) {
    textScreen.textContent = vm.UTF8ToString(vm._velmarin_text_screen());
    textScreen.hidden = false;
    canvas.hidden = true;
    message.hidden = true;
    layout();
  }

  // A check run reports the frames it digested however it ended, as the recorder leaves the
  // frames it wrote.
  async function report() {
    const results = await Promise.all(digests);
    results.sort((a, b) => a.frame - b.frame);
    document.getElementById('frames').textContent = results
      .map((result) => result.frame + ' ' + result.hex + '\n')
      .join('');
    document.getElementById('report').hidden = false;
    document.body.classList.add('reporting');
  }

  async function finish(vm, exitCode, checking) {
    running = false;
    if (checking) await report();
    if (exitCode !== 0) {
      const why = stderrReason(exitCode);
      fail(why.reason, why.shown);
      return;
    }
    showTextScreen(vm);
    finished = true;
    status.state = 'ended';
    document.title = 'velmarin: done';
  }

  // ---- loading: the picture files the demo opens, over HTTP into its DOS folder. A file that
  // does not come is left out, and the demo says which one it could not open.
  async function loadPictures(vm) {
    const folder = vm.UTF8ToString(vm._velmarin_dos_folder());
    vm.FS.mkdirTree(folder);
    const count = vm._velmarin_picture_count();
    const loads = [];
    for (let i = 0; i < count; ++i) {
      const name = vm.UTF8ToString(vm._velmarin_picture_name(i));
      loads.push(
        fetch(name, { cache: 'no-cache' })
          .then((response) => (response.ok ? response.arrayBuffer() : null))
          .catch(() => null)
          .then((bytes) => {
            if (bytes) vm.FS.writeFile(folder + '/' + name, new Uint8Array(bytes));
          }),
      );
    }
    await Promise.all(loads);
  }

  function nextAnimationFrame() {
    return new Promise((resolve) => requestAnimationFrame(resolve));
  }

  async function start(vm) {
    for (const [name, value] of new URLSearchParams(location.search)) {
      vm.ccall('velmarin_add_parameter', null, ['string', 'string'], [name, value]);
    }
    const mode = vm._velmarin_configure();
    if (mode < 0) {
      const reason = vm.UTF8ToString(vm._velmarin_error());
      fail(reason, 'velmarin: ' + reason);
      return;
    }
    const checking = mode === 1;
    if (checking && !(window.crypto && crypto.subtle)) {
      fail('frame digests need a secure context (https or localhost)');
      return;
    }
    await loadPictures(vm);
    message.textContent = checking ? 'Checking…' : '';
    status.state = checking ? 'checking' : 'playing';
    running = !checking;  // a check run plays its keys from the address only
    // Retrace 0 is the first animation frame's timestamp.
    page.timeMs = await nextAnimationFrame();
    runStarted = true;
    const exitCode = await vm.ccall('velmarin_run', 'number', [], [], { async: true });
    await finish(vm, exitCode, checking);
  }

  layout();
  createVelmarin({
    page: page,
    print: (line) => console.log(line),
    printErr: (line) => {
      // The run's own messages; the loader's go to the console only.
      if (runStarted) stderrLines.push(line);
      console.error(line);
    },
    onAbort: (what) => {
      const why = stderrReason(1);
      if (why.shown) fail(why.reason, why.shown);
      else fail((runStarted ? 'the run stopped: ' : 'cannot start: ') + what);
    },
  })
    .then(start)
    .catch((error) => fail(String(error && error.message ? error.message : error)));
})();
