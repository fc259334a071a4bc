// kivo: reads Kivo documents, full-screen on a terminal or, in batch, by
// writing nodes, printing where a document lives or searching all indices.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "display-layout.h"
#include "display.h"
#include "dribble.h"
#include "echo-area.h"
#include "filesys.h"
#include "i18n.h"
#include "indices.h"
#include "kivo-messages.h"
#include "kivo-options.h"
#include "kivo-path.h"
#include "mbstring.h"
#include "nodes-hooks.h"
#include "program.h"
#include "session-dump.h"
#include "session-error.h"
#include "session-goto.h"
#include "session-index.h"
#include "session.h"
#include "terminal.h"
#include "window.h"
#include "xalloc.h"

namespace {

// Every way out of main: reports of the session's set-up that were never
// shown, with the terminal given back by now, come out here.
[[noreturn]] void finish(int status)
{
  kivo_report_held_on_stderr();
  close_dribble_file();
  exit(status);
}

NODE *first_node()
{
  const char *nodename = user_nodenames.empty() ? nullptr : user_nodenames[0];
  NODE *node = kivo_get_node(user_filename, nodename, PN_DEFAULT);
  if (!node) {
    if (kivo_recent_file_error)
      kivo_error("%s", kivo_recent_file_error);
    else
      kivo_error(msg_cant_find_node, nodename ? nodename : "Top");
    finish(1);
  }
  return node;
}

// One window per --node: where, a dump of them all, or a session.
[[noreturn]] void several_nodes_mode()
{
  if (print_where_p) {
    printf("%s\n", user_filename ? user_filename : "unknown?!");
    finish(0);
  }
  if (user_output_filename)
    finish(dump_nodes_to_file(user_filename, user_nodenames.data(), user_output_filename,
                              dump_subnodes)
               == 0 ? 0 : 1);
  begin_multiple_window_kivo_session(user_filename, user_nodenames.data());
  finish(0);
}

[[noreturn]] void print_where(NODE *node)
{
  if (node->parent) {
    printf("%s\n", node->parent);
    finish(0);
  }
  if (node->filename && !is_dir_name(filename_non_directory(node->filename))) {
    printf("%s\n", node->filename);
    finish(0);
  }
  finish(1);
}

[[noreturn]] void dump_mode(NODE *node, NODE *error_node)
{
  int status = 0;
  if (error_node) {
    // The message node's text ends with its newline.
    kivo_error("%.*s", static_cast<int>(error_node->nodelen - 1), error_node->contents);
    free_message_node(error_node);
  } else if (dump_node_to_file(node, user_output_filename, dump_subnodes) != 0) {
    status = 1;
  }
  release_node(node);
  finish(status);
}

// The program whose invocation node --show-options looks for: the last
// menu argument, else the one --file names.
std::string invoked_program(char **menus)
{
  char **last = menus;
  while (last[0] && last[1])
    last++;
  if (*last)
    return *last;
  return user_filename ? program_name_from_file_name(user_filename) : "";
}

// The session starts at an index match (--index-search) or at the node that
// tells how a program is invoked (--show-options); the windows exist before
// the terminal is taken, so that a search with no match ends it untouched.
// With an output file (only with --show-options) the node found is written
// instead, and the terminal is never taken: nothing is drawn, and reports go
// to standard error as in every other dump.
[[noreturn]] void index_or_invocation_mode(NODE *node, char **menus)
{
  initialize_kivo_session(node, 0);
  if (!goto_invocation_p && !index_entry_exists(windows, index_search_string)) {
    fprintf(stderr, _("no index entries found for `%s'\n"),
            printed_name(index_search_string).c_str());
    finish(1);
  }
  const bool dumping = user_output_filename != nullptr;
  if (dumping) {
    display_inhibited = 1;
  } else {
    terminal_prep_terminal();
    terminal_clear_screen();
  }
  kivo_last_executed_command = nullptr;
  if (index_search_p) {
    do_kivo_index_search(windows, 0, index_search_string);
  } else {
    kivo_intuit_options_node(windows, node, invoked_program(menus).c_str());
  }
  if (dumping) {
    dump_node_to_file(windows->node, user_output_filename, dump_subnodes);
  } else {
    kivo_read_and_dispatch();
    session_give_back_terminal();
  }
  finish(0);
}

// A closed standard input would be taken by the next file opened (a
// document, the signal pipe of a session) and keys read from that. It is
// held by "/dev/null" opened for writing only, from which a session, which
// needs keys, refuses to read.
void hold_closed_standard_input()
{
  if (fcntl(STDIN_FILENO, F_GETFD) < 0 && errno == EBADF) {
    int fd = open("/dev/null", O_WRONLY);
    if (fd > STDIN_FILENO)
      close(fd);
  }
}

}  // namespace

int main(int argc, char **argv)
{
  hold_closed_standard_input();
  program_init("kivo");
  init_messages();
  kivo_install_store_hooks();
  // The option parser's own diagnostics begin with argv[0].
  argv[0] = const_cast<char *>(program_name);

  int first_menu_arg = parse_kivo_options(argc, argv);
  if (first_menu_arg < 0)
    finish(1);
  // The record file is made once the command line is accepted, whatever
  // mode follows.
  if (user_dribble_filename)
    open_dribble_file(user_dribble_filename);
  // Output that goes to a pipe or a file is the node and all its subnodes.
  if (!isatty(fileno(stdout)) && !user_output_filename) {
    user_output_filename = xstrdup("-");
    dump_subnodes = 1;
  }
  if (print_version_p) {
    kivo_print_version();
    finish(0);
  }
  if (print_help_p)
    kivo_short_help();

  initialize_kivo_search_path();
  if (user_filename)
    add_file_directory_to_path(user_filename);
  if (apropos_p) {
    kivo_apropos(apropos_search_string);
    finish(0);
  }

  NODE *node = first_node();
  if (user_nodenames.index() > 1) {
    release_node(node);
    several_nodes_mode();
  }

  char **menus = argv + first_menu_arg;
  static char kivo_stnd[] = "kivo-stnd";
  if (goto_invocation_p && menus[0] && mbscasecmp(menus[0], "kivo") == 0)
    menus[0] = kivo_stnd;
  NODE *error_node = nullptr;
  node = kivo_follow_menus(node, menus, &error_node);

  if (print_where_p)
    print_where(node);
  if (user_output_filename && !goto_invocation_p)
    dump_mode(node, error_node);
  if (error_node) {
    initialize_kivo_session(node, 1);
    show_error_node(error_node);
    kivo_session();
    finish(0);
  }
  if (index_search_p || goto_invocation_p)
    index_or_invocation_mode(node, menus);
  begin_kivo_session(node);
  finish(0);
}
