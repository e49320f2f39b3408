// The way out: keyboard restored, text mode, the farewell text, the end of the program.
#pragma once

[[noreturn]] void quit_demo();
