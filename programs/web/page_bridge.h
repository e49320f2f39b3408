// What the page's script (page_bridge.js, linked as a JavaScript library) does for the web build.
// The two that wait return to the browser's event loop first: the demo's stack is put aside
// (emscripten's Asyncify) and taken up again when the page calls back.
#pragma once

#include <cstdint>

extern "C" {
// The timestamp of the animation frame being drawn (requestAnimationFrame's), in milliseconds.
double page_time_ms();
// Returns at the next animation frame, with page_time_ms() moved on to it.
void page_next_frame();
// Lets the page run (input, painting, digests) and returns as soon as it has; `frame` is how far
// the run has come.
void page_yield(double frame);
// The BIOS set video mode `mode` (13h graphics, 03h text).
void page_mode_set(int mode);
// Retrace `frame` is shown, the demo's own frame `demo_frame` (fewer when the machine gave up
// retraces): `width` x `height` RGBA pixels at `rgba`.
void page_present(double frame, double demo_frame, const uint8_t* rgba, int width, int height);
// The oldest key event the page has queued: its KeyboardEvent.code into `code` (`size` bytes with
// the terminating 0); 1 for a press, 0 for a release, -1 when the queue is empty.
int page_next_key(char* code, int size);
// Frame `frame` as the recorder's raw dump holds it (`size` bytes), to be digested.
void page_frame_digest(double frame, const uint8_t* bytes, int size);
// The run order entered `state` with `frame` retraces begun.
void page_trace(double frame, const char* state);
// A played run begins, from retrace `start` of the plain run.
void page_run_started(double start);
// The retrace the viewer asked to go to since the last look (taken by the asking), or -1.
double page_seek_asked();
}
