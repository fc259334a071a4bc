// STAND-IN until echoarea lands (see echo-area-stand-in.h).
#include "echo-area-stand-in.h"

// Nothing is allocated, so the caller has no string to free.
char *kivo_read_in_echo_area(WINDOW *, const char *)
{
  return nullptr;
}

char *kivo_read_completing_in_echo_area(WINDOW *, const char *, REFERENCE **)
{
  return nullptr;
}

char *kivo_read_maybe_completing(WINDOW *, const char *, REFERENCE **)
{
  return nullptr;
}

// No window pointer is kept here to be dropped.
void echo_area_inform_of_deleted_window(WINDOW *) {}
