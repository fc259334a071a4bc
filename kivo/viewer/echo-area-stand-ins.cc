// STAND-IN until echo-area-complete lands (see echo-area-stand-ins.h): no
// line can be read yet, so every read is aborted.
#include "echo-area-stand-ins.h"

char *kivo_read_completing_in_echo_area(WINDOW *, const char *, REFERENCE **)
{
  return nullptr;
}
