// The page's control bar over the picture: pause, the timeline of the plain run marked with its
// chapters (a click or a drag seeks; focused, it is a slider), the time and chapter, the list of
// chapters, a link to the moment on screen, the look, End (the Escape key a touch screen has not
// got), fullscreen, and after the end, play again; and the player's keys, from the demo's own key
// map. page.js makes one with velmarinControls(status, player) and tells it how the run goes.
//
// `player` gives what the demo's side knows: keys [{code, action, sentence}], chapters
// [{title, frame}], seekTarget(action, frame) (a retrace, or -1), timeText(frame) ("4:31"),
// linkTime(frame) (the t= value), pressEscape() and the monitor (page_screen.js).
'use strict';

window.velmarinControls = function (status, player) {
  const stage = document.getElementById('stage');
  const controls = document.getElementById('controls');
  const pauseButton = document.getElementById('pause');
  const timeline = document.getElementById('timeline');
  const playedBar = document.getElementById('played');
  const chapterMarks = document.getElementById('chapter-marks');
  const clock = document.getElementById('clock');
  const chapterName = document.getElementById('chapter-name');
  const chaptersButton = document.getElementById('chapters');
  const chapterList = document.getElementById('chapter-list');
  const chapterItems = document.getElementById('chapter-items');
  const copyButton = document.getElementById('copy-link');
  const lookButton = document.getElementById('look');
  const againButton = document.getElementById('again');
  const endButton = document.getElementById('end-demo');
  const playingHint = document.getElementById('playing-hint');
  const endedHint = document.getElementById('ended-hint');
  const pausedSign = document.getElementById('paused-sign');
  const escapeSign = document.getElementById('escape-sign');
  const announcer = document.getElementById('announce');
  const monitor = player.monitor;

  // How long the control bar and the pointer stay after the pointer last moved.
  const controlsShownMs = 2500;
  let playing = false;

  function announce(text) {
    // The same words twice are still said twice.
    announcer.textContent = announcer.textContent === text ? text + '\u00a0' : text;
  }

  // ---- the plain run's timeline: its length, its states and chapters, and the playing run's
  // place on it
  const plain = { length: 0, states: [], chapters: [], retracesPerSecond: 70 };
  const entered = new Map();  // state: the retrace the playing run entered it at

  function plainStart(state) {
    const entry = plain.states.find((s) => s.name === state);
    return entry ? entry.frame : -1;
  }

  // The ball scroller runs until an Escape: a played run past the plain run's own (automatic)
  // Escape waits at the scroller's end of the timeline, and its final fade is shown where the
  // plain run's is. A run that began in the fade or at the end is where it began.
  function timelineFrame() {
    const fade = plainStart('final-fade');
    const here = Math.min(Math.max(status.retrace, 0), plain.length);
    if (fade < 0) return here;
    if (status.scene === 'ball-scroller' && status.retrace >= fade) return fade - 1;
    if (status.scene === 'final-fade' || status.scene === 'quit') {
      const fadeEntered = entered.get('final-fade');
      if (fadeEntered === undefined || status.start >= fade) return here;
      return Math.min(plain.length, fade + status.retrace - fadeEntered);
    }
    return here;
  }

  function timeText(frame) {
    return player.timeText(Math.max(0, Math.min(plain.length, frame)));
  }

  function chapterAt(frame) {
    let found = null;
    for (const chapter of plain.chapters) {
      if (chapter.frame <= frame) found = chapter;
    }
    return found;
  }

  function chapterTitle(frame) {
    const chapter = chapterAt(frame);
    let title = chapter ? chapter.title : '';
    const fade = plainStart('final-fade');
    if (status.scene === 'ball-scroller' && fade >= 0 && status.retrace >= fade) {
      title += ' (until Escape)';
    }
    return title;
  }

  // What the bar shows, so that an animation frame changes only what moved: the played part at
  // each retrace, the words (and the slider's value for a screen reader) once a second or on a
  // seek.
  const shown = { frame: -1, words: '', chapter: null };
  function showPosition() {
    if (!plain.length) return;
    const frame = Math.round(timelineFrame());
    if (frame === shown.frame) return;
    shown.frame = frame;
    playedBar.style.width = (100 * frame) / plain.length + '%';
    const title = chapterTitle(frame);
    const words = timeText(frame) + ' of ' + shownLength + (title ? ', ' + title : '');
    if (words !== shown.words || status.paused) {
      shown.words = words;
      clock.textContent = timeText(frame) + ' / ' + shownLength;
      chapterName.textContent = title;
      timeline.setAttribute('aria-valuenow', String(frame));
      timeline.setAttribute('aria-valuetext', words);
    }
    const chapter = chapterAt(frame);
    if (chapter !== shown.chapter) {
      shown.chapter = chapter;
      for (const item of chapterItems.querySelectorAll('button')) {
        const current = chapter !== null && Number(item.dataset.frame) === chapter.frame;
        if (current) item.setAttribute('aria-current', 'true');
        else item.removeAttribute('aria-current');
      }
    }
  }
  let shownLength = '';

  function markChapters() {
    timeline.setAttribute('aria-valuemax', String(plain.length));
    timeline.removeAttribute('aria-disabled');
    shownLength = timeText(plain.length);
    chapterMarks.textContent = '';
    chapterItems.textContent = '';
    for (const chapter of plain.chapters) {
      const mark = document.createElement('div');
      mark.className = 'chapter-mark';
      mark.style.left = (100 * chapter.frame) / plain.length + '%';
      chapterMarks.appendChild(mark);

      const item = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.dataset.frame = String(chapter.frame);
      const time = document.createElement('span');
      time.className = 'chapter-time';
      time.textContent = timeText(chapter.frame);
      button.append(time, ' ', chapter.title);
      button.addEventListener('click', () => {
        closeChapters(true);
        seek(chapter.frame);
        announce(chapter.title + ', ' + timeText(chapter.frame));
      });
      item.appendChild(button);
      chapterItems.appendChild(item);
    }
    shown.frame = -1;
    shown.chapter = null;
  }

  // ---- seeking: a run plays on until the demo's side next looks (every animation frame)
  let pendingSeek = -1;
  let seekAskedAt = 0;
  let seekTarget = -1;
  let startEnded = null;  // while no run plays: starts one from a retrace

  function seek(frame) {
    if (!plain.length) return;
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

  // A move of the key map's, from where the timeline stands; a move that leads nowhere (the next
  // chapter from the last) is no seek.
  function seekBy(action) {
    if (!plain.length) return false;
    const target = player.seekTarget(action, timelineFrame());
    if (target < 0) return false;
    seek(target);
    return true;
  }

  // The timeline's box as the press found it: a seek from the ended page brings the Pause button
  // back and narrows the timeline, and the rest of the press must not be read by the new layout.
  let pressBox = null;
  function frameAt(clientX, box) {
    const fraction = Math.max(0, Math.min(1, (clientX - box.left) / box.width));
    return fraction * plain.length;
  }

  let dragging = false;
  timeline.addEventListener('pointerdown', (event) => {
    if (!plain.length || event.button !== 0) return;
    // No text selection or native drag to take the pointer away mid-seek.
    event.preventDefault();
    timeline.focus({ preventScroll: true });
    dragging = true;
    pressBox = timeline.getBoundingClientRect();
    timeline.setPointerCapture(event.pointerId);
    seek(frameAt(event.clientX, pressBox));
  });
  // A busy page may get a drag's moves late or merged: where the pointer is let go is the
  // moment asked for.
  function dragTo(event) {
    if (!dragging) return;
    const frame = Math.round(frameAt(event.clientX, pressBox));
    if (frame !== seekTarget && frame !== Math.round(timelineFrame())) seek(frame);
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
    showSigns();
  }
  function togglePause() {
    if (!playing) return;
    setPaused(!status.paused);
    announce(status.paused ? 'Paused at ' + timeText(timelineFrame()) : 'Playing');
    followAddress();
  }
  pauseButton.addEventListener('click', togglePause);

  // ---- Escape, the demo's: the demo takes it where it listens for it (while it types or
  // scrolls), so one pressed during the logo, a wipe, a slide-in or a pause waits, and says so
  // until the run moves on to another part.
  let escapeWaiting = false;
  function escapePressed() {
    if (!playing) return;
    escapeWaiting = true;
    showSigns();
    announce(status.paused ? 'Escape waits until the demo plays on' :
      'Escape taken: the demo ends when this part lets it');
  }
  function showSigns() {
    const hidden = controls.classList.contains('bar-hidden');
    pausedSign.hidden = !(playing && status.paused && hidden);
    escapeSign.hidden = !(playing && escapeWaiting);
    if (escapeWaiting) {
      escapeSign.textContent = status.paused ? 'Escape waits: play on to end the demo' :
        'Escape taken: the demo ends when this part lets it';
    }
  }

  // The End button: the PC's Escape key; a paused demo plays on to reach its end.
  endButton.addEventListener('click', () => {
    if (!playing) return;
    player.pressEscape();
    setPaused(false);
    escapePressed();
  });
  againButton.addEventListener('click', () => seek(0));

  // ---- the address follows the moment: after a seek lands and on a pause, ?t= says where
  // (with &paused while paused), so that the address bar's link opens on this picture too.
  function linkQuery(frame, paused) {
    const kept = [];
    // The look is the monitor's where it draws both, else as the address gave it.
    const ownLook = monitor.look ? monitor.look() : '';
    for (const [name, value] of new URLSearchParams(location.search)) {
      if (name === 't' || name === 'start' || name === 'paused') continue;
      if (name === 'look' && ownLook) continue;
      kept.push(encodeURIComponent(name) + '=' + encodeURIComponent(value));
    }
    const parts = ['t=' + player.linkTime(frame)];
    if (paused) parts.push('paused');
    if (ownLook) parts.push('look=' + ownLook);
    return '?' + parts.concat(kept).join('&');
  }
  function linkTo(frame, paused) {
    return location.origin + location.pathname + linkQuery(frame, paused);
  }
  function followAddress() {
    if (!plain.length || !playing) return;
    const query = linkQuery(timelineFrame(), status.paused);
    if (query !== location.search) history.replaceState(null, '', query);
  }

  // ---- copy link: the link to the moment on screen, the address bar's own (paused or not)
  let copiedTimer = 0;
  copyButton.addEventListener('click', () => {
    const frame = timelineFrame();
    const link = linkTo(frame, false);
    status.copiedLink = link;
    const said = (words) => {
      copyButton.textContent = words;
      announce(words);
      clearTimeout(copiedTimer);
      copiedTimer = setTimeout(() => {
        copyButton.textContent = 'Copy link';
      }, 2000);
    };
    const copied = navigator.clipboard ? navigator.clipboard.writeText(link) : Promise.reject();
    copied.then(
      () => said('Link copied'),
      () => {
        // No clipboard for this page (an insecure origin, a refusal): the link in a prompt.
        window.prompt('The link to ' + timeText(frame) + ':', link);
        said('Copy link');
      });
  });

  // ---- the look: sharp pixels or the CRT, where the monitor draws both
  if (monitor.setLook && monitor.look) {
    lookButton.hidden = false;
    const showLook = () => {
      lookButton.setAttribute('aria-pressed', String(monitor.look() === 'crt'));
    };
    showLook();
    lookButton.addEventListener('click', () => {
      monitor.setLook(monitor.look() === 'crt' ? 'sharp' : 'crt');
      showLook();
      announce(monitor.look() === 'crt' ? 'CRT look' : 'Sharp pixels');
      followAddress();
    });
  }

  // ---- the list of chapters, above the bar
  function openChapters() {
    chapterList.hidden = false;
    chaptersButton.setAttribute('aria-expanded', 'true');
    const current = chapterItems.querySelector('[aria-current]') ||
      chapterItems.querySelector('button');
    if (current) current.focus();
    showControls();
  }
  function closeChapters(refocus) {
    if (chapterList.hidden) return;
    chapterList.hidden = true;
    chaptersButton.setAttribute('aria-expanded', 'false');
    if (refocus) chaptersButton.focus();
  }
  chaptersButton.addEventListener('click', () => {
    if (chapterList.hidden) openChapters();
    else closeChapters(false);
  });
  chapterList.addEventListener('keydown', (event) => {
    const items = Array.from(chapterItems.querySelectorAll('button'));
    const at = items.indexOf(document.activeElement);
    const moves = { ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: items.length - 1 };
    if (event.key === 'Escape') {
      // A list opened over the demo closes first, as menus do; the next Escape is the demo's.
      event.preventDefault();
      event.stopPropagation();
      closeChapters(true);
    } else if (event.key in moves && items.length) {
      event.preventDefault();
      event.stopPropagation();
      items[Math.max(0, Math.min(items.length - 1, moves[event.key]))].focus();
    }
  });
  document.addEventListener('pointerdown', (event) => {
    if (!chapterList.contains(event.target) && event.target !== chaptersButton) {
      closeChapters(false);
    }
  });

  // ---- the control bar shows on pointer movement, a tap or a key, and hides from sight again
  // (never from assistive technology: it stays in the page, only out of sight)
  let hideTimer = 0;
  function barInUse() {
    const keyboardFocus = controls.querySelector(':focus-visible') !== null;
    return dragging || keyboardFocus || !chapterList.hidden || controls.matches(':hover') ||
      status.state === 'ended';
  }
  function showControls() {
    if (!plain.length) return;
    controls.classList.remove('bar-hidden');
    stage.classList.remove('still');
    showSigns();
    clearTimeout(hideTimer);
    hideTimer = setTimeout(hideControls, controlsShownMs);
  }
  function hideControls() {
    if (barInUse()) {
      hideTimer = setTimeout(hideControls, controlsShownMs);
      return;
    }
    controls.classList.add('bar-hidden');
    stage.classList.add('still');
    showSigns();
  }
  stage.addEventListener('pointermove', showControls);
  stage.addEventListener('pointerdown', showControls);
  controls.addEventListener('focusin', showControls);
  controls.addEventListener('keydown', showControls);

  // ---- the player's keys: those of the key map that the page has, nothing else. Tab and the
  // keys a focused control needs (Space and Enter on a button) stay the browser's; the arrows,
  // Home and End on the focused timeline are its slider keys, which are the map's.
  const keyActions = new Map(player.keys.map((key) => [key.code, key.action]));
  const sliderKeys = { ArrowUp: 'on-5s', ArrowDown: 'back-5s' };

  function act(action) {
    if (action === 'pause') togglePause();
    else if (action === 'fullscreen') monitor.toggleFullscreen();
    else if (action === 'look') lookButton.click();
    // One retrace at a time is for a still picture: playing, these keys do nothing.
    else if (action === 'retrace-back' || action === 'retrace-on') {
      if (status.paused) seekBy(action);
    } else seekBy(action);
  }

  // Whether the page takes a key press (then it is never the demo's): an Escape is the demo's,
  // so is any key the map has not got.
  function playerKey(event) {
    if (event.altKey || event.ctrlKey || event.metaKey) return false;
    const target = event.target;
    const onButton = target instanceof HTMLButtonElement || target instanceof HTMLAnchorElement ||
      target instanceof HTMLElement && target.tagName === 'SUMMARY';
    if (onButton && (event.code === 'Space' || event.code === 'Enter' ||
                     event.code === 'NumpadEnter')) {
      return false;
    }
    let action = keyActions.get(event.code);
    if (target === timeline && sliderKeys[event.code]) action = sliderKeys[event.code];
    if (!action || action === 'escape') return false;
    if (action === 'look' && lookButton.hidden) return false;
    if (action === 'pause' && !playing) return false;
    event.preventDefault();
    if (!event.repeat || /^(back|on|retrace)-/.test(action)) act(action);
    showControls();
    return true;
  }

  // ---- what page.js tells and asks
  return {
    // The plain run's length in retraces, its states ({name, frame} in order), its chapters
    // ({title, frame}) and the VGA's retraces a second. Until they are given the bar stays away.
    setPlainRun(length, states, chapters, retracesPerSecond) {
      plain.length = length;
      plain.states = states;
      plain.chapters = chapters;
      plain.retracesPerSecond = retracesPerSecond;
      if (plain.length) {
        markChapters();
        controls.hidden = false;
      }
    },
    show: showControls,
    hide() {
      controls.hidden = true;
    },
    setPaused,
    playerKey,
    escapePressed,
    announce,
    // The page clock's time at an animation frame's timestamp: it stands still while paused.
    playTime(timestamp) {
      return (status.paused ? pausedAt : timestamp) - pausedMs;
    },
    animationFrame: showPosition,
    // A run begins (from a seek or the start): what the last one entered is gone.
    runStarted() {
      entered.clear();
      escapeWaiting = false;
    },
    traced(state, frame) {
      entered.set(state, frame);
      if (escapeWaiting) {
        escapeWaiting = false;
        showSigns();
      }
    },
    presented(frame) {
      // The pause takes hold at the next retrace: the address names the picture it stands on.
      if (status.paused) followAddress();
      if (frame === seekTarget) {
        status.seekMs = performance.now() - seekAskedAt;
        seekTarget = -1;
        showPosition();
        followAddress();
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
      escapeWaiting = false;
      showPosition();
      if (pendingSeek >= 0) return Promise.resolve(this.seekAsked());
      if (plain.length) {
        const focused = document.activeElement;
        const focusGoes = focused === pauseButton || focused === endButton;
        againButton.hidden = false;
        pauseButton.hidden = true;
        endButton.hidden = true;
        playingHint.hidden = true;
        endedHint.hidden = false;
        // Focus does not fall to the page's body with the button it was on.
        if (focusGoes) againButton.focus();
        showControls();
      }
      return new Promise((resolve) => {
        startEnded = resolve;
      });
    },
  };
};
