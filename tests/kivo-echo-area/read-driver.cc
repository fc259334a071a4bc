// A test's stand-in for the reader's prompting commands, which come later:
// the reader's own session on a document, with a few keys of its own that
// ask for a line in the echo area and write each answer to a file.
//
//   read-driver DOCUMENT ANSWERS [LABELS]
//
// In the document's window: r reads a plain line ("Line: "), c a line that
// must be one of the LABELS (one a line; "Choose: "), m one that may be
// ("Name: "), L a plain line after a prompt far too long for the line. While
// a line is read: C-r reads another line within it ("Inner: "), C-o reports
// an error. Each answer is appended to ANSWERS as "KEY:TEXT" and shown as
// "Read `TEXT'"; an aborted read is "KEY:" alone and runs abort-key. A new
// terminal size is taken up while a key is awaited.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "display.h"
#include "echo-area-complete.h"
#include "echo-area-read.h"
#include "echo-area.h"
#include "kivo-messages.h"
#include "kivomap.h"
#include "nodes.h"
#include "program.h"
#include "session-dispatch.h"
#include "session-error.h"
#include "session-input.h"
#include "session.h"
#include "terminal.h"
#include "window.h"
#include "xalloc.h"

namespace {

const char *answers_file = nullptr;
REFERENCE **labels = nullptr;

REFERENCE **read_labels(const char *file)
{
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  auto **items = static_cast<REFERENCE **>(xmalloc((lines.size() + 1) * sizeof(REFERENCE *)));
  for (size_t i = 0; i < lines.size(); i++) {
    items[i] = new_reference();
    items[i]->label = xstrdup(lines[i].c_str());
  }
  items[lines.size()] = nullptr;
  return items;
}

void answer(char key, const owned_cstring &text)
{
  if (FILE *out = fopen(answers_file, "a")) {
    fprintf(out, "%c:%s\n", key, text ? text.get() : "");
    fclose(out);
  }
  if (text)
    window_message_in_echo_area("Read `%s'", text.get());
  else
    kivo_abort_key(active_window, 0, 0);
}

void read_line(WINDOW *window, int, unsigned char key)
{
  answer(static_cast<char>(key), kivo_read_in_echo_area(window, "Line: "));
}

void read_choice(WINDOW *window, int, unsigned char key)
{
  answer(static_cast<char>(key), kivo_read_completing_in_echo_area(window, "Choose: ", labels));
}

void read_name(WINDOW *window, int, unsigned char key)
{
  answer(static_cast<char>(key), kivo_read_maybe_completing(window, "Name: ", labels));
}

void read_after_long_prompt(WINDOW *window, int, unsigned char key)
{
  static const std::string prompt = "Search [" + std::string(300, 'p') + "]: ";
  answer(static_cast<char>(key), kivo_read_in_echo_area(window, prompt.c_str()));
}

void read_inner_line(WINDOW *window, int, unsigned char)
{
  answer('i', kivo_read_in_echo_area(window, "Inner: "));
}

void report_error(WINDOW *, int, unsigned char)
{
  kivo_error("%s", "Reported while reading");
}

KivoCommand read_line_command{read_line, "read-line"};
KivoCommand read_choice_command{read_choice, "read-choice"};
KivoCommand read_name_command{read_name, "read-name"};
KivoCommand read_after_long_prompt_command{read_after_long_prompt, "read-after-long-prompt"};
KivoCommand read_inner_line_command{read_inner_line, "read-inner-line"};
KivoCommand report_error_command{report_error, "report-error"};

void bind(Keymap map, const char *keys, KivoCommand *command)
{
  const KEYMAP_ENTRY entry{KE_COMMAND, command, nullptr};
  keymap_bind_keyseq(map, keys, &entry);
}

volatile sig_atomic_t resized = 0;

void note_resize(int)
{
  resized = 1;
}

// The handler only notes the change; the key wait lays the windows out for
// the new size and draws them. The wait is about to read the terminal, so
// the redraw must not move typed keys into the typeahead ring meanwhile.
void take_up_new_size()
{
  if (!resized)
    return;
  resized = 0;
  terminal_get_screen_size();
  window_new_screen_size(screenwidth, screenheight);
  display_initialize_display(screenwidth, screenheight);
  int (*input_waiting)() = display_input_waiting_hook;
  display_input_waiting_hook = nullptr;
  display_redraw_screen();
  display_input_waiting_hook = input_waiting;
  display_cursor_at_point(active_window);
}

void follow_terminal_size()
{
  struct sigaction action = {};
  action.sa_handler = note_resize;
  sigemptyset(&action.sa_mask);
  sigaction(SIGWINCH, &action, nullptr);
  kivo_key_wait_hook = take_up_new_size;
}

}  // namespace

int main(int argc, char **argv)
{
  program_init("kivo");
  init_messages();
  kivo_install_store_hooks();
  if (argc < 3) {
    fprintf(stderr, "usage: read-driver DOCUMENT ANSWERS [LABELS]\n");
    return 2;
  }
  answers_file = argv[2];
  labels = argc > 3 ? read_labels(argv[3]) : nullptr;
  NODE *node = kivo_get_node(argv[1], "Top", PN_DEFAULT);
  if (!node) {
    fprintf(stderr, "read-driver: no Top node in %s\n", argv[1]);
    return 2;
  }
  initialize_kivo_session(node, 1);
  bind(kivo_keymap, "r", &read_line_command);
  bind(kivo_keymap, "c", &read_choice_command);
  bind(kivo_keymap, "m", &read_name_command);
  bind(kivo_keymap, "L", &read_after_long_prompt_command);
  bind(echo_area_keymap, "\022", &read_inner_line_command);
  bind(echo_area_keymap, "\017", &report_error_command);
  follow_terminal_size();
  window_message_in_echo_area("%s", "Ready.");
  kivo_session();
  return 0;
}
