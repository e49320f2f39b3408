// The page around velmarin.wasm: it fetches the picture files into the virtual PC's DOS folder,
// runs the demo on the page clock (requestAnimationFrame's timestamps), from the start or from
// ?start=MOMENT, or, for ?clock=virtual&frames=LIST, on the virtual clock as fast as it goes,
// and shows what the PC would: the mode 13h picture on a canvas, 4:3, and the text screen at the
// end. A control bar over the picture pauses, seeks on a timeline of the plain run, ends the
// demo as Escape does and plays it again.
//
// For tools and tests: window.velmarin tells how far a run is (scene: the run order's state,
// retrace: the newest retrace shown, demoFrame: the frame of the demo it shows, which a check run
// or the recorder shows at that retrace, presented: how many were drawn, start: the retrace the
// run began at, seekMs: how long the last seek took to show its frame, mapMs: how long the plain
// run's map took at load); a check run fills
// <pre id="frames"> with "FRAME SHA256" lines (the recorder's raw frame: 64000 screen bytes, then
// 768 DAC values), <pre id="trace"> with the recorder's trace lines and <p id="remark"> with the
// recorder's remark on frames the run never reached, and when the run has ended sets the title
// to "velmarin: done" or "velmarin: failed: REASON".
'use strict';

(function () {
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const textScreen = document.getElementById('text-screen');
  const message = document.getElementById('message');
  const context = canvas.getContext('2d', { alpha: false });
  const controls = document.getElementById('controls');
  const pauseButton = document.getElementById('pause');
  const timeline = document.getElementById('timeline');
  const playedBar = document.getElementById('played');
  const position = document.getElementById('position');
  const againButton = document.getElementById('again');
  const endButton = document.getElementById('end-demo');
  const playingHint = document.getElementById('playing-hint');
  const endedHint = document.getElementById('ended-hint');

  // The picture's shape on a VGA monitor, and the text screen's character cells.
  const aspectWidth = 4;
  const aspectHeight = 3;
  const baseWidth = 320;  // the 4:3 box at scale 1: 320 x 240
  const textColumns = 80;
  const textRows = 25;
  // How long the control bar and the pointer stay after the pointer last moved.
  const controlsShownMs = 2500;

  const status = {
    state: 'loading',  // loading, playing, checking, ended
    scene: '',  // the run order's state, as in the recorder's trace
    retrace: 0,
    demoFrame: 0,  // the demo's own frame shown: retrace less those the machine gave up
    presented: 0,
    animationFrames: 0,  // those the played demo waited for
    digests: 0,
    start: 0,
    paused: false,
    seekMs: 0,
    mapMs: 0,  // the plain run's map, played once at load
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
  stage.addEventListener('dblclick', (event) => {
    if (!controls.contains(event.target)) toggleFullscreen();
  });

  // Firefox keeps Escape for itself in fullscreen: the first press only leaves it.
  if (/\bFirefox\//.test(navigator.userAgent)) {
    for (const note of document.querySelectorAll('.firefox-only')) note.hidden = false;
  }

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

  // ---- the plain run's timeline: its length, its states, and the playing run's place on it
  const plain = { length: 0, states: [], retracesPerSecond: 70 };
  const entered = new Map();  // state: the retrace the playing run entered it at

  function plainStart(state) {
    const entry = plain.states.find((s) => s.name === state);
    return entry ? entry.frame : -1;
  }

  function plainStateAt(frame) {
    let under = plain.states[0];
    for (const entry of plain.states) {
      if (entry.frame > frame) break;
      under = entry;
    }
    return under ? under.name : '';
  }

  // The ball scroller runs until an Escape: a played run past the plain run's own (automatic)
  // Escape waits at the scroller's end of the timeline, and its final fade is shown where the
  // plain run's is.
  function timelineFrame() {
    const fade = plainStart('final-fade');
    if (fade >= 0 && status.scene === 'ball-scroller' && status.retrace >= fade) return fade - 1;
    if (fade >= 0 && (status.scene === 'final-fade' || status.scene === 'quit')) {
      return Math.min(plain.length, fade + status.retrace - entered.get('final-fade'));
    }
    return Math.min(status.retrace, plain.length);
  }

  function clockText(frame) {
    const seconds = Math.floor(frame / plain.retracesPerSecond);
    return Math.floor(seconds / 60) + ':' + String(seconds % 60).padStart(2, '0');
  }

  function showPosition() {
    if (!plain.length) return;
    const frame = timelineFrame();
    playedBar.style.width = (100 * frame) / plain.length + '%';
    let scene = status.scene;
    const fade = plainStart('final-fade');
    if (scene === 'ball-scroller' && status.retrace >= fade) scene += ' (until Escape)';
    position.textContent = clockText(frame) + ' / ' + clockText(plain.length) + '  ' + scene;
    timeline.setAttribute('aria-valuenow', String(frame));
    timeline.setAttribute('aria-valuetext', clockText(frame) + ' ' + scene);
  }

  function markScenes() {
    timeline.setAttribute('aria-valuemax', String(plain.length));
    const marks = document.getElementById('scene-marks');
    marks.textContent = '';
    plain.states.forEach((entry, i) => {
      const next = plain.states[i + 1];
      if (!next || next.frame === entry.frame) return;  // loading, quit
      const mark = document.createElement('div');
      mark.className = 'scene';
      mark.style.left = (100 * entry.frame) / plain.length + '%';
      mark.style.width = (100 * (next.frame - entry.frame)) / plain.length + '%';
      mark.title = entry.name + ' from ' + clockText(entry.frame);
      mark.textContent = entry.name;
      marks.appendChild(mark);
    });
  }

  // ---- seeking: a run plays on until the demo's side next looks (every animation frame)
  let pendingSeek = -1;
  let seekAskedAt = 0;
  let seekTarget = -1;
  let startEnded = null;  // while no run plays: starts one from a retrace

  function seek(frame) {
    frame = Math.max(0, Math.min(plain.length, Math.round(frame)));
    seekAskedAt = performance.now();
    seekTarget = frame;
    if (startEnded) {
      const start = startEnded;
      startEnded = null;
      start(frame);
    } else {
      pendingSeek = frame;
    }
  }

  function frameAt(clientX) {
    const box = timeline.getBoundingClientRect();
    return ((clientX - box.left) / box.width) * plain.length;
  }

  let dragging = false;
  timeline.addEventListener('pointerdown', (event) => {
    if (!plain.length || event.button !== 0) return;
    // No text selection or native drag to take the pointer away mid-seek.
    event.preventDefault();
    dragging = true;
    timeline.setPointerCapture(event.pointerId);
    seek(frameAt(event.clientX));
  });
  // A busy page may get a drag's moves late or merged: where the pointer is let go is the
  // moment asked for.
  function dragTo(event) {
    const frame = frameAt(event.clientX);
    if (dragging && Math.round(frame) !== seekTarget) seek(frame);
  }
  timeline.addEventListener('pointermove', dragTo);
  timeline.addEventListener('pointerup', (event) => {
    dragTo(event);
    dragging = false;
  });
  timeline.addEventListener('pointercancel', () => {
    dragging = false;
  });

  // ---- pause: the page clock's time stands still, so the demo waits at its next retrace
  let pausedAt = 0;
  let pausedMs = 0;

  function setPaused(paused) {
    if (paused === status.paused) return;
    const now = performance.now();
    if (paused) pausedAt = now;
    else pausedMs += now - pausedAt;
    status.paused = paused;
    pauseButton.textContent = paused ? 'Play' : 'Pause';
    pauseButton.setAttribute('aria-pressed', String(paused));
  }
  pauseButton.addEventListener('click', () => setPaused(!status.paused));

  // The PC's Escape key, which the demo takes where it listens for it; a paused demo plays on
  // to reach its end.
  endButton.addEventListener('click', () => {
    if (!running) return;
    keys.push({ code: 'Escape', down: true }, { code: 'Escape', down: false });
    setPaused(false);
  });
  document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);
  againButton.addEventListener('click', () => seek(0));

  // ---- the control bar shows on pointer movement or a tap, and hides again
  let hideTimer = 0;
  function showControls() {
    if (!plain.length) return;
    controls.hidden = false;
    stage.classList.remove('still');
    clearTimeout(hideTimer);
    hideTimer = setTimeout(hideControls, controlsShownMs);
  }
  function hideControls() {
    if (dragging || controls.matches(':hover') || status.state === 'ended') {
      hideTimer = setTimeout(hideControls, controlsShownMs);
      return;
    }
    controls.hidden = true;
    stage.classList.add('still');
  }
  stage.addEventListener('pointermove', showControls);
  stage.addEventListener('pointerdown', showControls);

  // ---- what the demo's side calls (page_bridge.js)
  const page = {
    timeMs: 0,
    nextFrame(wakeUp) {
      requestAnimationFrame((time) => {
        status.animationFrames += 1;
        page.timeMs = (status.paused ? pausedAt : time) - pausedMs;
        showPosition();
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
      if (frame === seekTarget) {
        status.seekMs = performance.now() - seekAskedAt;
        seekTarget = -1;
      }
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
      entered.set(state, frame);
      traceLines.push(frame + ' ' + state + '\n');
      document.getElementById('trace').textContent = traceLines.join('');
    },
    runStarted(start) {
      // A new run replays the plain run to its start: what the last one traced is gone.
      traceLines.length = 0;
      entered.clear();
      keys.length = 0;
      status.start = start;
      status.retrace = start;
      status.demoFrame = start;
    },
    seekAsked() {
      const frame = pendingSeek;
      pendingSeek = -1;
      return frame;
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
    controls.hidden = true;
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
  async function report(vm) {
    const results = await Promise.all(digests);
    results.sort((a, b) => a.frame - b.frame);
    document.getElementById('frames').textContent = results
      .map((result) => result.frame + ' ' + result.hex + '\n')
      .join('');
    document.getElementById('remark').textContent = vm.UTF8ToString(vm._velmarin_remark());
    document.getElementById('report').hidden = false;
    document.body.classList.add('reporting');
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

  // The address's parameters as the browser decodes them, handed over with their lengths (so a
  // %00 is not taken for the end of the text) and never more than the demo has room for.
  function passParameters(vm) {
    const encoder = new TextEncoder();
    for (const [name, value] of new URLSearchParams(location.search)) {
      const room = vm._velmarin_parameter_room() + 1;
      const nameBytes = encoder.encode(name.slice(0, room)).subarray(0, room);
      const valueBytes = encoder.encode(value.slice(0, room)).subarray(0, room);
      const bytes = vm._malloc(nameBytes.length + valueBytes.length + 1);
      vm.HEAPU8.set(nameBytes, bytes);
      vm.HEAPU8.set(valueBytes, bytes + nameBytes.length);
      const kept = vm._velmarin_add_parameter(
        bytes, nameBytes.length, bytes + nameBytes.length, valueBytes.length);
      vm._free(bytes);
      if (!kept) break;  // the demo refuses the address
    }
  }

  function readPlainRun(vm) {
    plain.length = vm._velmarin_run_length();
    plain.retracesPerSecond = vm._velmarin_retraces_per_second();
    plain.states = [];
    for (let i = 0; i < vm._velmarin_state_count(); ++i) {
      plain.states.push({
        name: vm.UTF8ToString(vm._velmarin_state_name(i)),
        frame: vm._velmarin_state_frame(i),
      });
    }
    if (plain.length) markScenes();
  }

  function nextAnimationFrame() {
    return new Promise((resolve) => requestAnimationFrame(resolve));
  }

  async function check(vm) {
    if (!(window.crypto && crypto.subtle)) {
      fail('frame digests need a secure context (https or localhost)');
      return;
    }
    await loadPictures(vm);
    message.textContent = 'Checking…';
    status.state = 'checking';
    page.timeMs = await nextAnimationFrame();
    runStarted = true;
    const exitCode = await vm.ccall('velmarin_check', 'number', [], [], { async: true });
    running = false;
    await report(vm);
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

  // Plays from `start`, and after each end waits for the viewer to play again (or to pick a
  // moment on the timeline).
  async function play(vm, start) {
    for (;;) {
      stderrLines.length = 0;
      textScreen.hidden = true;
      againButton.hidden = true;
      pauseButton.hidden = false;
      endButton.hidden = false;
      playingHint.hidden = false;
      endedHint.hidden = true;
      document.title = 'Velmarin';
      status.state = 'playing';
      running = true;
      // Retrace 0 is the first animation frame's timestamp.
      page.timeMs = (await nextAnimationFrame()) - pausedMs;
      runStarted = true;
      const exitCode = await vm.ccall('velmarin_play', 'number', ['number'], [start],
        { async: true });
      running = false;
      if (exitCode !== 0) {
        const why = stderrReason(exitCode);
        fail(why.reason, why.shown);
        return;
      }
      showTextScreen(vm);
      status.state = 'ended';
      document.title = 'velmarin: done';
      showPosition();
      if (plain.length) {
        againButton.hidden = false;
        pauseButton.hidden = true;
        endButton.hidden = true;
        playingHint.hidden = true;
        endedHint.hidden = false;
        showControls();
      }
      // A moment asked for as the run ended is played at once.
      if (pendingSeek >= 0) {
        start = pendingSeek;
        pendingSeek = -1;
        continue;
      }
      start = await new Promise((resolve) => {
        startEnded = resolve;
      });
    }
  }

  async function start(vm) {
    passParameters(vm);
    const mode = vm._velmarin_configure();
    if (mode < 0) {
      const reason = vm.UTF8ToString(vm._velmarin_error());
      fail(reason, 'velmarin: ' + reason);
      return;
    }
    if (mode === 1) {
      await check(vm);
      return;
    }
    await loadPictures(vm);
    const mapStarted = performance.now();
    const startFrame = vm._velmarin_map_run();
    status.mapMs = performance.now() - mapStarted;
    if (startFrame < 0) {
      const reason = vm.UTF8ToString(vm._velmarin_error());
      fail(reason, 'velmarin: ' + reason);
      return;
    }
    readPlainRun(vm);
    message.textContent = '';
    if (vm._velmarin_start_paused()) setPaused(true);
    showControls();  // for a moment, so that a viewer knows the bar is there
    await play(vm, startFrame);
  }

  layout();
  if (location.protocol === 'file:') {
    // Browsers fetch nothing for a page opened from disk: the picture files and velmarin.wasm
    // come over HTTP.
    fail('opened from disk: serve the folder over HTTP (scripts/web does) and open its address',
      'Velmarin cannot play from a file:// address: the browser will not let the page load its ' +
        'files. Serve this folder over HTTP (in the project, scripts/web does; any web server ' +
        'will) and open the address it gives.');
    return;
  }
  if (typeof createVelmarin !== 'function') {
    fail('velmarin.js did not load: it is missing from the folder or broken');
    return;
  }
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
