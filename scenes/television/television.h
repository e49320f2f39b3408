// The television scene: the set fades in from black and its typewriter types the television text.
#pragma once

// Runs the whole scene and returns when the text ends; Escape typed meanwhile quits the demo.
// Expects mode 13h with a blanked palette, and the fade's current values at 0, its delay at 1 and
// its delay count at 0.
void television_run();
