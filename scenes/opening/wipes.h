// The writer's two ways of clearing its page: the picture turned over (fold) or mirrored, then
// cleared, one exchanged or cleared pair of rows or columns a frame. Both end with the writer's
// next character at the top left of the page, (10, 10).
#pragma once

// Rows 8-109: upside down about the band's middle, then cleared; 100 frames. Rows 9 and 108 stay.
void fold_wipe();
// Rows 0-99: mirrored left to right, then cleared; 320 frames.
void mirror_wipe();
