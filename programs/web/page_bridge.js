// The page's side of programs/web/page_bridge.h, linked into velmarin.js. Each function hands
// over to Module.page, the object page.js passes in; the two waits suspend the demo (Asyncify)
// until the page wakes it.
mergeInto(LibraryManager.library, {
  page_time_ms: function () {
    return Module.page.timeMs;
  },
  page_next_frame: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.nextFrame(wakeUp);
    });
  },
  page_yield: function (frame) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.yieldTurn(frame, wakeUp);
    });
  },
  page_mode_set: function (mode) {
    Module.page.modeSet(mode);
  },
  page_present: function (frame, demoFrame, rgba, width, height) {
    var pixels = HEAPU8.subarray(rgba, rgba + width * height * 4);
    Module.page.present(frame, demoFrame, pixels, width, height);
  },
  page_next_key: function (code, size) {
    var key = Module.page.nextKey();
    if (!key) return -1;
    stringToUTF8(key.code, code, size);
    return key.down ? 1 : 0;
  },
  page_frame_digest: function (frame, bytes, size) {
    Module.page.frameDigest(frame, HEAPU8.slice(bytes, bytes + size));
  },
  page_trace: function (frame, state) {
    Module.page.trace(frame, UTF8ToString(state));
  },
  page_run_started: function (start) {
    Module.page.runStarted(start);
  },
  page_seek_asked: function () {
    return Module.page.seekAsked();
  },
});
