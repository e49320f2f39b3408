// Built into the sanitized window only, so that a normal end exits 0 there as in any build:
// LeakSanitizer's exit code 1 would read as the demo's own code for a picture it cannot load.
// LeakSanitizer asks for these functions itself, so nobody needs to know of them.

// SDL starts D-Bus with its video, and libdbus keeps an allocation to the process's end that it
// never frees.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

// Not the list of suppressions used at every end: the one line that matters stays the last.
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}

// SDL unloads the OpenGL and X libraries it loaded before the process ends; what they still
// held then shows as leaks from modules no longer there, which no suppression can name. Kept
// loaded to the end, it is memory they still reach, and no leak. (The program's own dlclose
// stands in for the C library's, for SDL's calls too.)
extern "C" int dlclose(void*) {
  return 0;
}
