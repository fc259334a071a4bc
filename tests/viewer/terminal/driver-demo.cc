// A small full-screen program on the real terminal driver, for the
// pseudo-terminal tests: it draws a fixed screen, shows each key it reads
// and ends in the way the key asks.
//   q  gives the terminal back itself and exits with 0
//   x  exits with 3 and leaves the terminal to the exit path
//   m  runs out of memory (status 1)
//   s  moves rows 3 to 5 one row down
//   r  reads the screen size again and draws anew
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "program.h"
#include "terminal.h"
#include "xalloc.h"

namespace {

void draw_screen()
{
  terminal_clear_screen();
  terminal_goto_xy(0, 0);
  terminal_put_text("driver demo");
  char size[64];
  snprintf(size, sizeof size, "size %dx%d", screenwidth, screenheight);
  terminal_goto_xy(0, 1);
  terminal_put_text(size);
  for (int i = 0; i < 3; i++) {
    char line[32];
    snprintf(line, sizeof line, "inverse %d", i);
    terminal_goto_xy(2, 3 + i);
    terminal_begin_inverse();
    terminal_put_text(line);
    terminal_end_inverse();
  }
}

void show_key(unsigned char key)
{
  char text[32];
  snprintf(text, sizeof text, "key %d", key);
  terminal_goto_xy(0, 10);
  terminal_put_text(text);
  terminal_clear_to_eol();
}

}  // namespace

int main()
{
  program_init("driver-demo");
  terminal_initialize_terminal(nullptr);
  if (terminal_is_dumb_p) {
    fprintf(stderr, "driver-demo: terminal is dumb\n");
    return 1;
  }
  terminal_prep_terminal();
  draw_screen();
  for (;;) {
    terminal_goto_xy(10, 8);
    fflush(stdout);
    unsigned char key;
    if (read(0, &key, 1) != 1)
      break;
    switch (key) {
    case 'q':
      terminal_goto_xy(0, screenheight - 1);
      terminal_clear_to_eol();
      terminal_unprep_terminal();
      return 0;
    case 'x':
      exit(3);
    case 'm':
      xalloc_die();
    case 's':
      terminal_scroll_terminal(3, 6, 1);
      break;
    case 'r':
      terminal_get_screen_size();
      draw_screen();
      break;
    default:
      show_key(key);
    }
  }
  terminal_unprep_terminal();
  return 0;
}
