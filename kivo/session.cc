// Error reports and the entry points of the full-screen session. The session
// itself is not built yet: its entry points end the program with a message.
#include "session.h"

#include <cstdio>
#include <cstdlib>

#include "display.h"
#include "echo-area.h"
#include "i18n.h"
#include "nodes-hooks.h"
#include "terminal.h"
#include "window.h"

int kivo_error_was_printed = 0;
int kivo_error_rings_bell_p = 1;
FILE *kivo_input_stream = nullptr;

void vkivo_error(const char *format, va_list args)
{
  kivo_error_was_printed = 1;
  // Keys replayed from a file draw nothing, so their errors go where the
  // user can see them.
  if (kivo_windows_initialized_p && !display_inhibited) {
    if (kivo_error_rings_bell_p)
      terminal_ring_bell();
    vwindow_message_in_echo_area(format, args);
    return;
  }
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

void show_error_node(NODE *node)
{
  if (kivo_error_rings_bell_p)
    terminal_ring_bell();
  free_echo_area();
  window_set_node_of_window(the_echo_area, node);
  display_update_one_window(the_echo_area);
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
