// The text printed after text mode is restored: lines ending in CR LF, then the '$' that DOS
// function 09h stops at. Built from content/farewell.txt.
#pragma once

extern const char farewell_text[];
