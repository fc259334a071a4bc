// The terminal library drops the entry it read last when a later look-up
// fails, and the next look-up that succeeds does not free it: run whole,
// these tests lose one entry for each unknown terminal they ask for. The
// memory is the library's, so the leak checker of a sanitizer build is told
// to pass over what it allocated.
extern "C" const char *__lsan_default_suppressions();

extern "C" const char *__lsan_default_suppressions()
{
  return "leak:libtinfo.so\n";
}
