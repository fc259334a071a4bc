// Sending a node to the print command, and showing a whole file as one node.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "echo-area-read.h"
#include "echo-area.h"
#include "i18n.h"
#include "process.h"
#include "scoped-signal.h"
#include "session-dispatch.h"
#include "session-dump.h"
#include "session-error.h"
#include "session-history.h"
#include "session-input-wait.h"
#include "session-input.h"
#include "session-window.h"
#include "window.h"

namespace {

struct close_file {
  void operator()(FILE *stream) const { fclose(stream); }
};
using unique_file = std::unique_ptr<FILE, close_file>;

std::string_view text_of(const NODE *node)
{
  return {node->contents, static_cast<size_t>(node->nodelen)};
}

void print_into_file(const NODE *node, const char *file_name)
{
  unique_file stream(fopen(file_name, "w"));
  if (!stream) {
    kivo_error(_("Cannot open pipe to `%s'."), file_name);
    return;
  }
  kivo_error(_("Printing node %s..."), node_printed_rep(node).c_str());
  write_node_to_stream(node, stream.get());
  // A full disk shows only when the buffer goes out: the close is checked too.
  int write_errno = ferror(stream.get()) ? errno : 0;
  if (fclose(stream.release()) != 0 && !write_errno)
    write_errno = errno;
  if (write_errno)
    kivo_error(_("Could not write output file `%s': %s"), file_name, strerror(write_errno));
  else
    kivo_error("%s", _("Done."));
}

// The first line of what the command wrote, for the report of its failure.
std::string first_line_of(FILE *output)
{
  char line[256] = "";
  rewind(output);
  if (!fgets(line, sizeof line, output))
    return "";
  line[strcspn(line, "\n")] = '\0';
  return line;
}

enum class feeding { done, stopped_reading, failed, interrupted };

// Writes TEXT to the command's input, never blocking the reader: while the
// command does not read, the reader waits for it or for a Control-G.
feeding feed_command(int input, std::string_view text, int *write_errno)
{
  // A command that stops reading must not end the reader with SIGPIPE.
  scoped_signal_action sigpipe_ignored(SIGPIPE, SIG_IGN);
  const int flags = fcntl(input, F_GETFL);
  if (flags >= 0)
    fcntl(input, F_SETFL, flags | O_NONBLOCK);
  while (!text.empty()) {
    ssize_t done = write(input, text.data(), text.size());
    if (done >= 0) {
      text.remove_prefix(static_cast<size_t>(done));
    } else if (errno == EAGAIN) {
      if (!kivo_wait_unless_quit(input, POLLOUT))
        return feeding::interrupted;
    } else if (errno != EINTR) {
      *write_errno = errno;
      return errno == EPIPE ? feeding::stopped_reading : feeding::failed;
    }
  }
  return feeding::done;
}

// Waits for the command to end, or for a Control-G: false for the latter.
bool command_ended(const child_process &child)
{
  unique_fd ended = child.exit_descriptor();
  return !ended || kivo_wait_unless_quit(ended.get(), POLLIN);
}

// Ends the command and whatever it started: asked first, then made to.
void end_command(child_process &child)
{
  constexpr int grace_milliseconds = 300;
  unique_fd ended = child.exit_descriptor();
  child.kill(SIGTERM, true);
  struct pollfd waiting = {ended.get(), POLLIN, 0};
  if (!ended || poll(&waiting, 1, grace_milliseconds) <= 0)
    child.kill(SIGKILL, true);
  child.wait();
}

// The command's output and messages go to a file of their own instead of
// over the screen, and it runs in a session of its own, without the
// terminal, so that it cannot change the terminal's modes under the reader.
// A Control-G typed while the reader writes to it or waits for it ends it.
void print_through_command(const NODE *node, const char *command)
{
  unique_file output(tmpfile());
  unique_fd read_end, write_end;
  child_process child;
  const char *argv[] = {"/bin/sh", "-c", command, nullptr};
  if (!output || !make_pipe(read_end, write_end) ||
      !start_program(argv, read_end.get(), fileno(output.get()), child,
                     {fileno(output.get()), true})) {
    kivo_error(_("Cannot open pipe to `%s'."), command);
    return;
  }
  read_end.reset();

  kivo_error(_("Printing node %s..."), node_printed_rep(node).c_str());
  int write_errno = 0;
  const feeding fed = feed_command(write_end.get(), text_of(node), &write_errno);
  write_end.reset();
  // How the command ended is reported, not ignored: "Done." after a command
  // that failed or stopped reading would say the node was printed.
  if (fed == feeding::interrupted || !command_ended(child)) {
    end_command(child);
    // Reported here, the Control-G has done its work.
    kivo_clear_pending_input();
    kivo_error(_("The print command `%s' was interrupted."), command);
  } else if (!child.wait()) {
    std::string said = first_line_of(output.get());
    if (said.empty())
      kivo_error(_("The print command `%s' failed."), command);
    else
      kivo_error(_("The print command `%s' failed: %s"), command, said.c_str());
  } else if (fed == feeding::stopped_reading) {
    kivo_error(_("The print command `%s' stopped reading the node."), command);
  } else if (fed == feeding::failed) {
    kivo_error(_("Cannot write to the print command `%s': %s"), command, strerror(write_errno));
  } else {
    kivo_error("%s", _("Done."));
  }
}

}  // namespace

void print_node(const NODE *node)
{
  const char *command = getenv("KIVO_PRINT_COMMAND");
  if (!command || !*command)
    command = "lpr";
  if (*command == '>')
    print_into_file(node, command + 1);
  else
    print_through_command(node, command);
}

void kivo_print_node(WINDOW *window, int, unsigned char)
{
  print_node(window->node);
}

void kivo_view_file(WINDOW *window, int, unsigned char)
{
  const owned_cstring line = kivo_read_in_echo_area(window, _("Find file: "));
  if (!line) {
    kivo_abort_key(active_window, 1, 0);
    return;
  }
  if (*line) {
    // The window read for is the active one again, unless it went meanwhile.
    if (NODE *node = kivo_get_node(line.get(), "*", PN_DEFAULT))
      kivo_set_node_of_window(1, active_window, node);
    else if (kivo_recent_file_error)
      kivo_error("%s", kivo_recent_file_error);
    else
      kivo_error(_("Cannot find `%s'."), line.get());
  }
  if (!kivo_error_was_printed)
    window_clear_echo_area();
}
