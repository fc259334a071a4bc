// The entry points of the full-screen session. The session itself is not
// built yet: its entry points end the program with a message.
#include "session.h"

#include <cstdlib>

#include "display.h"
#include "i18n.h"
#include "session-error.h"

FILE *kivo_input_stream = nullptr;

void session_reset_input()
{
  if (kivo_input_stream && kivo_input_stream != stdin)
    fclose(kivo_input_stream);
  kivo_input_stream = nullptr;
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
  display_inhibited = 1;
}
