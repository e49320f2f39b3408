// The page around velmarin.wasm: it fetches the picture files into the virtual PC's DOS folder,
// runs the demo on the page clock (requestAnimationFrame's timestamps), from the start or from
// ?start=MOMENT, or, for ?clock=virtual&frames=LIST, on the virtual clock as fast as it goes,
// and shows what the PC would: the mode 13h picture on a canvas, 4:3 (page_screen.js), and the
// text screen at the end. The control bar (page_controls.js) pauses, seeks on a timeline of the
// plain run, ends the demo as Escape does and plays it again.
//
// For tools and tests: window.velmarin tells how far a run is (scene: the run order's state,
// retrace: the newest retrace shown, demoFrame: the frame of the demo it shows, which a check run
// or the recorder shows at that retrace, presented: how many were drawn, start: the retrace the
// run began at, seekMs: how long the last seek took to show its frame, mapMs: how long the plain
// run's map took at load); a check run fills <pre id="frames"> with "FRAME SHA256" lines (the
// recorder's raw frame: 64000 screen bytes, then 768 DAC values), <pre id="trace"> with the
// recorder's trace lines and <p id="remark"> with the recorder's remark on frames the run never
// reached, and when the run has ended sets the title to "velmarin: done" or
// "velmarin: failed: REASON".
'use strict';

(function () {
  const canvas = document.getElementById('screen');
  const textScreen = document.getElementById('text-screen');
  const message = document.getElementById('message');
  const context = canvas.getContext('2d', { alpha: false });
  const monitor = window.velmarinScreen;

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
    mapMs: 0,  // the plain run's map, made once at load: the time its pieces took
    mapped: false,  // whether the map is made (the timeline and the seeks wait for it)
    firstPictureAt: 0,  // performance.now() when the first picture was drawn
    mappedAt: 0,  // performance.now() when the map was there
    copiedLink: '',  // the last link "copy link" copied
  };
  window.velmarin = status;

  const stderrLines = [];
  const keys = [];
  const keptKeys = new Set();  // pressed for the page: their release is the page's too
  const sentDown = new Set();  // pressed on the PC's keyboard, to be let go there
  const digests = [];
  const traceLines = [];
  let imageData = null;
  let running = false;
  let runStarted = false;
  let finished = false;

  // ---- what the demo's side knows of its player: the key map, the chapters, where a seek key
  // leads, the time as the bar shows it and as a link gives it
  function readPlayer(vm) {
    const text = (pointer) => vm.UTF8ToString(pointer);
    const pageKey = 2;  // velmarin_key_players: bit 1 the window, bit 2 the page
    const keyMap = [];
    for (let i = 0; i < vm._velmarin_key_count(); ++i) {
      if (!(vm._velmarin_key_players(i) & pageKey)) continue;
      keyMap.push({
        code: text(vm._velmarin_key_code(i)),
        action: text(vm._velmarin_key_action(i)),
        sentence: text(vm._velmarin_key_sentence(i)),
      });
    }
    // The actions as C strings, written once: a seek asks many times.
    const actionText = new Map();
    const encoder = new TextEncoder();
    function cString(action) {
      if (!actionText.has(action)) {
        const bytes = encoder.encode(action);
        const pointer = vm._malloc(bytes.length + 1);
        vm.HEAPU8.set(bytes, pointer);
        vm.HEAPU8[pointer + bytes.length] = 0;
        actionText.set(action, pointer);
      }
      return actionText.get(action);
    }
    return {
      keys: keyMap,
      chapters() {
        const chapters = [];
        for (let i = 0; i < vm._velmarin_chapter_count(); ++i) {
          chapters.push({ title: text(vm._velmarin_chapter_title(i)),
                          frame: vm._velmarin_chapter_frame(i) });
        }
        return chapters;
      },
      seekTarget: (action, frame) => vm._velmarin_seek_target(cString(action), frame),
      timeText: (frame) => text(vm._velmarin_time_text(frame)),
      linkTime: (frame) => text(vm._velmarin_link_time(frame)),
      pressEscape() {
        keys.push({ code: 'Escape', down: true }, { code: 'Escape', down: false });
      },
      monitor,
    };
  }

  // The key map's sentences, for the page's table of keys.
  function listKeys(keys) {
    const names = {
      Space: 'Space', Comma: ', (comma)', Period: '. (full stop)', ArrowLeft: '←',
      ArrowRight: '→', PageUp: 'Page Up', PageDown: 'Page Down',
    };
    const rows = new Map();
    for (const key of keys) {
      const name = names[key.code] || key.code.replace(/^(Key|Digit)/, '');
      if (!rows.has(key.sentence)) rows.set(key.sentence, []);
      rows.get(key.sentence).push(name);
    }
    const body = document.querySelector('#key-table tbody');
    body.textContent = '';
    for (const [sentence, names] of rows) {
      const row = body.insertRow();
      const keyCell = document.createElement('th');
      keyCell.scope = 'row';
      keyCell.textContent = names.join(', ');
      row.appendChild(keyCell);
      row.insertCell().textContent = sentence;
    }
  }

  // ---- keys: the fullscreen shortcuts and the key map's keys are the page's; Tab and the keys
  // a focused control uses are the browser's; the rest go to the PC, Escape among them.
  const controlKeys = new Set(['Space', 'Enter', 'NumpadEnter', 'ArrowLeft', 'ArrowRight',
    'ArrowUp', 'ArrowDown', 'Home', 'End', 'PageUp', 'PageDown']);
  function forThePC(event) {
    if (event.code === 'Tab') return false;
    const target = event.target;
    const onControl = target instanceof Element &&
      target.closest('button, a, summary, [role="slider"], #chapter-list') !== null;
    return !(onControl && controlKeys.has(event.code));
  }
  window.addEventListener('keydown', (event) => {
    if (monitor.isFullscreenShortcut(event)) {
      event.preventDefault();
      if (!event.repeat) {
        keptKeys.add(event.code);
        monitor.toggleFullscreen();
      }
      return;
    }
    if (controls && controls.playerKey(event)) {
      keptKeys.add(event.code);
      return;
    }
    if (!running || !forThePC(event)) return;
    if (event.code === 'Escape') {
      event.preventDefault();
      if (!event.repeat) controls.escapePressed();
    }
    if (!event.repeat) {
      keys.push({ code: event.code, down: true });
      sentDown.add(event.code);
    }
  });
  window.addEventListener('keyup', (event) => {
    if (keptKeys.delete(event.code)) {
      event.preventDefault();
      return;
    }
    if (!running || !sentDown.delete(event.code)) return;
    keys.push({ code: event.code, down: false });
  });

  let controls = null;

  // ---- what the demo's side calls (page_bridge.js)
  const page = {
    timeMs: 0,
    nextFrame(wakeUp) {
      requestAnimationFrame((time) => {
        status.animationFrames += 1;
        page.timeMs = controls.playTime(time);
        controls.animationFrame();
        wakeUp();
        mapper.animationFrame();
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
      if (!status.presented) status.firstPictureAt = performance.now();
      status.presented += 1;
      controls.presented(frame);
      firstPlay.presented(rgba);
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
      controls.traced(state, frame);
      traceLines.push(frame + ' ' + state + '\n');
      document.getElementById('trace').textContent = traceLines.join('');
    },
    runStarted(start) {
      // A new run replays the plain run to its start: what the last one traced is gone.
      traceLines.length = 0;
      controls.runStarted();
      keys.length = 0;
      status.start = start;
      status.retrace = start;
      status.demoFrame = start;
    },
    seekAsked() {
      return controls.seekAsked();
    },
  };

  function hex(buffer) {
    const bytes = Array.from(new Uint8Array(buffer));
    return bytes.map((byte) => byte.toString(16).padStart(2, '0')).join('');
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
    if (controls) controls.hide();
    showMessage(shown || reason);
    document.title = 'velmarin: failed: ' + reason;
  }

  function stderrReason(exitCode) {
    const lines = stderrLines.filter((line) => line.trim() !== '');
    if (lines.length === 0) return { reason: 'exit code ' + exitCode, shown: '' };
    const last = lines[lines.length - 1];
    // The demo names the file it could not open, as it does on DOS; the page adds where it
    // looked for it on the server and what the server said.
    const fetched = Object.keys(fetchFailures).find((name) => last.includes(name + ':'));
    if (fetched) {
      const failure = fetchFailures[fetched];
      lines.push('velmarin: cannot fetch ' + fetched + ' from ' + failure.url + ': ' + failure.why);
    }
    return { reason: last.replace(/^velmarin: /, ''), shown: lines.join('\n') };
  }

  function showTextScreen(vm) {
    textScreen.textContent = vm.UTF8ToString(vm._velmarin_text_screen());
    readableFarewell();
    document.body.classList.add('text-mode');
    textScreen.hidden = false;
    canvas.hidden = true;
    message.hidden = true;
    monitor.layout();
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
  // does not come is left out, and the demo says which one it could not open; the page keeps
  // why, by name.
  const fetchFailures = {};
  async function loadPictures(vm) {
    const folder = vm.UTF8ToString(vm._velmarin_dos_folder());
    vm.FS.mkdirTree(folder);
    const count = vm._velmarin_picture_count();
    const loads = [];
    for (let i = 0; i < count; ++i) {
      const name = vm.UTF8ToString(vm._velmarin_picture_name(i));
      loads.push(
        fetch(name, { cache: 'no-cache' })
          .then((response) => {
            if (response.ok) return response.arrayBuffer();
            fetchFailures[name] = {
              url: response.url || new URL(name, location.href).href,
              why: 'the server answered ' + response.status +
                (response.statusText ? ' ' + response.statusText : ''),
            };
            return null;
          })
          .catch((error) => {
            fetchFailures[name] = {
              url: new URL(name, location.href).href,
              why: 'no answer (' + (error && error.message ? error.message : error) + ')',
            };
            return null;
          })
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
    const states = [];
    for (let i = 0; i < vm._velmarin_state_count(); ++i) {
      states.push({
        name: vm.UTF8ToString(vm._velmarin_state_name(i)),
        frame: vm._velmarin_state_frame(i),
      });
    }
    controls.setPlainRun(vm._velmarin_run_length(), states, player.chapters(),
      vm._velmarin_retraces_per_second());
  }

  // ---- the plain run's map (the timeline, the chapters, the seeks): a start the address names
  // needs it first; from the start the demo shows its first picture before the map is made,
  // which the run then makes at its next wait, and the bar comes once it is there.
  const mapper = {
    askedAt: -1,
    vm: null,
    // At each animation frame: the map is asked for once the first picture is up (or the run
    // stands paused before it), and taken when it has come.
    animationFrame() {
      if (!this.vm || status.mapped) return;
      if (this.askedAt < 0) {
        if (status.presented === 0 && !status.paused) return;
        this.askedAt = performance.now();
        this.vm._velmarin_map_in_play();
      } else if (this.vm._velmarin_map_ready()) {
        status.mapMs = performance.now() - this.askedAt;
        mapped(this.vm);
      }
    },
  };

  function mapped(vm) {
    status.mapped = true;
    status.mappedAt = performance.now();
    readPlainRun(vm);
    controls.show();  // for a moment, so that a viewer knows the bar is there
  }

  // ---- the end screen: the 80 x 25 text screen stays as the PC leaves it; on a narrow screen,
  // where its letters are too small to read, the farewell follows below it in the page's own type,
  // as the transcript (built from the same text) has it.
  let farewellLoaded = false;
  function readableFarewell() {
    if (farewellLoaded) return;
    farewellLoaded = true;
    fetch('transcript.html')
      .then((response) => (response.ok ? response.text() : ''))
      .then((html) => {
        const page = new DOMParser().parseFromString(html, 'text/html');
        const text = page.getElementById('farewell-text');
        if (text) document.getElementById('farewell').append(...text.childNodes);
      })
      .catch(() => {
        farewellLoaded = false;
      });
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
      document.body.classList.remove('text-mode');
      controls.playing();
      document.title = 'Velmarin';
      status.state = 'playing';
      running = true;
      // Retrace 0 is the first animation frame's timestamp.
      page.timeMs = controls.playTime(await nextAnimationFrame());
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
      start = await controls.ended();
    }
  }

  // With prefers-reduced-motion the page waits on the first picture (the first that is not
  // black) for a play control, and first says what the run's flashes come to where any second
  // passes three flashes.
  const firstPlay = {
    waiting: false,
    wanted() {
      const reduced = window.matchMedia && matchMedia('(prefers-reduced-motion: reduce)').matches;
      const flashes = window.velmarinFlashes;
      return reduced || (flashes && flashes.secondsOverThreshold > 0);
    },
    ask() {
      const flashes = window.velmarinFlashes;
      const warn = flashes && flashes.secondsOverThreshold > 0;
      this.waiting = true;
      const warning = document.getElementById('flash-warning');
      if (warn) {
        const seconds = flashes.secondsOverThreshold;
        const secondsText = seconds + (seconds === 1 ? ' second' : ' seconds');
        warning.textContent = 'Warning: flashing. In ' + secondsText +
          ' of its run this demo flashes more than three times a second, enough to cause a ' +
          'seizure in people with photosensitive epilepsy. Play it only if flashing is safe ' +
          'for you.';
        warning.hidden = false;
      }
      const button = document.getElementById('first-play-button');
      button.addEventListener('click', () => {
        this.waiting = false;
        document.getElementById('first-play').hidden = true;
        controls.setPaused(false);
        document.getElementById('pause').focus();
      }, { once: true });
    },
    // The run starts paused on its first picture; the control shows once that is on screen.
    presented(rgba) {
      if (!this.waiting || !document.getElementById('first-play').hidden) return;
      for (let i = 0; i < rgba.length; i += 4) {
        if (rgba[i] || rgba[i + 1] || rgba[i + 2]) {
          controls.setPaused(true);
          document.getElementById('first-play').hidden = false;
          document.getElementById('first-play-button').focus();
          return;
        }
      }
    },
  };

  let player = null;

  async function start(vm) {
    player = readPlayer(vm);
    controls = window.velmarinControls(status, player);
    listKeys(player.keys);
    passParameters(vm);
    const mode = vm._velmarin_configure();
    if (mode < 0) {
      const reason = vm.UTF8ToString(vm._velmarin_error());
      fail(reason, 'velmarin: ' + reason);
      return;
    }
    const look = vm.UTF8ToString(vm._velmarin_look());
    if (look && monitor.setLook) monitor.setLook(look);
    if (mode === 1) {
      await check(vm);
      return;
    }
    await loadPictures(vm);
    let startFrame = 0;
    // A viewer who asked for less motion (or a run that flashes) waits on the first picture: on
    // the first chapter's opening retrace, which the map gives, whatever the machine's speed.
    const waitFirst = !vm._velmarin_start_paused() && firstPlay.wanted();
    if (vm._velmarin_start_needs_map() || waitFirst) {
      const mapStarted = performance.now();
      startFrame = vm._velmarin_map_run();
      status.mapMs = performance.now() - mapStarted;
      if (startFrame < 0) {
        const reason = vm.UTF8ToString(vm._velmarin_error());
        fail(reason, 'velmarin: ' + reason);
        return;
      }
      mapped(vm);
      if (waitFirst && startFrame === 0 && vm._velmarin_chapter_count() > 0)
        startFrame = vm._velmarin_chapter_frame(0);
    } else {
      mapper.vm = vm;
    }
    message.textContent = '';
    if (vm._velmarin_start_paused() || waitFirst) controls.setPaused(true);
    if (waitFirst) firstPlay.ask();
    await play(vm, startFrame);
  }

  monitor.layout();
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
