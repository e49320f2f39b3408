// The text printed after text mode is restored: 18 lines ending in CR LF, then the '$' that DOS
// function 09h stops at (855 bytes in all). Built from content/farewell.txt.
#pragma once

constexpr unsigned farewell_text_size = 855;
extern const char farewell_text[farewell_text_size];
