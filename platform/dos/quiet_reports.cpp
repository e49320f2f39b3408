// The reports a host gives its user or recorder; on DOS the demo says nothing of them.
#include "frame/platform.h"

void explain_load_failure(const char*, LoadFailure) {}

void trace_state(const char*) {}
