// memcpy, memset and memmove, which the compiler may emit calls to for block copies and clears.
// Written with string instructions so the compiler cannot turn them back into calls to themselves.
// ES equals DS throughout the program (set at start-up), and DF is clear outside these routines.
#include <stddef.h>

extern "C" {

void* memcpy(void* destination, const void* source, size_t count) {
  void* result = destination;
  asm volatile("rep movsb" : "+D"(destination), "+S"(source), "+c"(count) : : "memory");
  return result;
}

void* memset(void* destination, int value, size_t count) {
  void* result = destination;
  asm volatile("rep stosb" : "+D"(destination), "+c"(count) : "a"(value) : "memory");
  return result;
}

void* memmove(void* destination, const void* source, size_t count) {
  if (destination <= source || static_cast<const char*>(source) + count <= destination)
    return memcpy(destination, source, count);
  // Overlapping with the destination above: copy from the last byte down.
  void* result = destination;
  const char* last_source = static_cast<const char*>(source) + count - 1;
  char* last_destination = static_cast<char*>(destination) + count - 1;
  asm volatile("std\n\trep movsb\n\tcld"
               : "+D"(last_destination), "+S"(last_source), "+c"(count)
               :
               : "memory");
  return result;
}
}
