// The page's monitor: the mode 13h canvas and the text screen sized 4:3 in the stage, and
// fullscreen (a button, F11, Alt+Enter or a double-click). page.js uses it as velmarinScreen.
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

  return { layout, toggleFullscreen, isFullscreenShortcut };
})();
