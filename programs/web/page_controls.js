// The page's control bar over the picture: pause, the timeline of the plain run marked with its
// scenes (a click or a drag seeks), the time and scene, End (the Escape key a touch screen has
// not got), and after the end, play again. page.js makes one with velmarinControls(status,
// pressEscape) and tells it how the run goes.
'use strict';

window.velmarinControls = function (status, pressEscape) {
  const stage = document.getElementById('stage');
  const controls = document.getElementById('controls');
  const pauseButton = document.getElementById('pause');
  const timeline = document.getElementById('timeline');
  const playedBar = document.getElementById('played');
  const position = document.getElementById('position');
  const againButton = document.getElementById('again');
  const endButton = document.getElementById('end-demo');
  const playingHint = document.getElementById('playing-hint');
  const endedHint = document.getElementById('ended-hint');

  // How long the control bar and the pointer stay after the pointer last moved.
  const controlsShownMs = 2500;
  let playing = false;

  // ---- the plain run's timeline: its length, its states, and the playing run's place on it
  const plain = { length: 0, states: [], retracesPerSecond: 70 };
  const entered = new Map();  // state: the retrace the playing run entered it at

  function plainStart(state) {
    const entry = plain.states.find((s) => s.name === state);
    return entry ? entry.frame : -1;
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

  // With the timeline focused, keys move along it rather than reach the PC: the arrows a second,
  // Page Up and Page Down a scene, Home and End to the ends.
  function sceneStart(from, direction) {
    const starts = plain.states.map((entry) => entry.frame);
    if (direction > 0) return starts.find((frame) => frame > from) ?? plain.length;
    return starts.filter((frame) => frame < from).pop() ?? 0;
  }
  timeline.addEventListener('keydown', (event) => {
    if (!plain.length || event.altKey || event.ctrlKey || event.metaKey) return;
    const here = timelineFrame();
    const second = plain.retracesPerSecond;
    const moves = {
      ArrowLeft: () => here - second,
      ArrowRight: () => here + second,
      PageUp: () => sceneStart(here, -1),
      PageDown: () => sceneStart(here, 1),
      Home: () => 0,
      End: () => plain.length,
    };
    if (!moves[event.key]) return;
    event.preventDefault();
    event.stopPropagation();
    seek(moves[event.key]());
  });
  timeline.addEventListener('keyup', (event) => {
    const keys = ['ArrowLeft', 'ArrowRight', 'PageUp', 'PageDown', 'Home', 'End'];
    if (keys.includes(event.key)) event.stopPropagation();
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
    if (!playing) return;
    pressEscape();
    setPaused(false);
  });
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
    const focused = controls.contains(document.activeElement);
    const inUse = dragging || focused || controls.matches(':hover');
    if (inUse || status.state === 'ended') {
      hideTimer = setTimeout(hideControls, controlsShownMs);
      return;
    }
    controls.hidden = true;
    stage.classList.add('still');
  }
  stage.addEventListener('pointermove', showControls);
  stage.addEventListener('pointerdown', showControls);
  controls.addEventListener('focusin', showControls);

  // ---- what page.js tells and asks
  return {
    // The plain run's length in retraces, its states ({name, frame} in order) and the VGA's
    // retraces a second. Until they are given the bar stays away.
    setPlainRun(length, states, retracesPerSecond) {
      plain.length = length;
      plain.states = states;
      plain.retracesPerSecond = retracesPerSecond;
      if (plain.length) markScenes();
    },
    show: showControls,
    hide() {
      controls.hidden = true;
    },
    setPaused,
    // The page clock's time at an animation frame's timestamp: it stands still while paused.
    playTime(timestamp) {
      return (status.paused ? pausedAt : timestamp) - pausedMs;
    },
    animationFrame: showPosition,
    // A run begins (from a seek or the start): what the last one entered is gone.
    runStarted() {
      entered.clear();
    },
    traced(state, frame) {
      entered.set(state, frame);
    },
    presented(frame) {
      if (frame === seekTarget) {
        status.seekMs = performance.now() - seekAskedAt;
        seekTarget = -1;
      }
    },
    // The retrace the viewer asked for since the last look (taken by the asking), or -1.
    seekAsked() {
      const frame = pendingSeek;
      pendingSeek = -1;
      return frame;
    },
    playing() {
      playing = true;
      againButton.hidden = true;
      pauseButton.hidden = false;
      endButton.hidden = false;
      playingHint.hidden = false;
      endedHint.hidden = true;
    },
    // The demo ended: resolves with the retrace to play from next, a moment asked for as the
    // run ended at once, else when the viewer plays again or picks a moment.
    ended() {
      playing = false;
      showPosition();
      if (pendingSeek >= 0) return Promise.resolve(this.seekAsked());
      if (plain.length) {
        againButton.hidden = false;
        pauseButton.hidden = true;
        endButton.hidden = true;
        playingHint.hidden = true;
        endedHint.hidden = false;
        showControls();
      }
      return new Promise((resolve) => {
        startEnded = resolve;
      });
    },
  };
};
