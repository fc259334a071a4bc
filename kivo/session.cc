// Error reports and the entry points of the full-screen session. The session
// itself is not built yet: its entry points end the program with a message.
#include "session.h"

#include <cstdio>
#include <cstdlib>

#include "i18n.h"

int kivo_error_was_printed = 0;
int kivo_error_rings_bell_p = 1;
FILE *kivo_input_stream = nullptr;

void vkivo_error(const char *format, va_list args)
{
  kivo_error_was_printed = 1;
  fprintf(stderr, "%s: ", program_name ? program_name : "kivo");
  vfprintf(stderr, format, args);
  fputc('\n', stderr);
  fflush(stderr);
}

void kivo_error(const char *format, ...)
{
  va_list args;
  va_start(args, format);
  vkivo_error(format, args);
  va_end(args);
}

namespace {

[[noreturn]] void no_session_yet()
{
  kivo_error("%s", _("The full-screen session is not available yet; use --output, "
                     "--where or --apropos, or pipe the output."));
  exit(1);
}

}  // namespace

void initialize_kivo_session(NODE *, int)
{
  no_session_yet();
}

void begin_kivo_session(NODE *)
{
  no_session_yet();
}

void begin_multiple_window_kivo_session(const char *, char **)
{
  no_session_yet();
}

void kivo_session()
{
  no_session_yet();
}

void kivo_set_input_from_file(const char *filename)
{
  FILE *stream = fopen(filename, "r");
  if (!stream)
    return;
  if (kivo_input_stream && kivo_input_stream != stdin)
    fclose(kivo_input_stream);
  kivo_input_stream = stream;
}
