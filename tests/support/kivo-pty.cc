/*
 * Runs one reader session for a test: prepares files in the scratch tree, builds the command line
 * and environment, and hands keys and screen queries to a pty_screen. start() decides whether keys
 * go through a pipe or the terminal, and send() and the destructor follow that choice. Queries
 * such as row() and mode_line() read no output themselves, so a test first waits for a condition,
 * then looks at the screen.
 */
#include "kivo-pty.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

kivo_pty::kivo_pty(int columns, int rows) : dir_(tree_.path()), screen_(columns, rows) {}

kivo_pty::~kivo_pty()
{
  // pid() stays at -1 when nothing was started or the fork failed, so there is no end to check.
  if (pid() <= 0 || !end_is_checked_)
    return;
  // A zero timeout still makes one pass, which collects a reader that has already ended; only a
  // live one is told to quit.
  if (!screen_.wait_for_exit(duration{0})) {
    if (keys_through_pipe_)
      end_input();
    else
      screen_.send(quit_keys);
    if (!screen_.wait_for_exit()) {
      ADD_FAILURE() << "the reader did not end when its session was ended\n" << text();
      // The status would still be -1 here, so going on would only report the same failure twice.
      return;
    }
  }
  // A reader killed by a signal has exit_status() -1, so it fails here too.
  EXPECT_EQ(exit_status(), 0) << "the reader ended with status " << exit_status() << ", signal "
                              << exit_signal() << "\n" << text() << "\n" << errors();
}

std::string kivo_pty::write(const std::string &name, const std::string &text) const
{
  tree_.write(name, text);
  return path(name);
}

std::string kivo_pty::write_document(const std::string &name,
                                     const std::vector<fixture::Node> &nodes) const
{
  // The file's name also goes into each node's header line. The preamble is 17 bytes long, so the
  // first node's position is 17.
  return write(name, fixture::document(fixture::lay_out("Made for a test.\n", nodes, name)));
}

bool kivo_pty::write_key_file(const std::string &source) const
{
  std::string source_file = write(".kivokey", source);
  std::string command = std::string("'") + KIVOKEY_PROGRAM + "' --output '" + path(".kivo") +
                        "' '" + source_file + "' >/dev/null 2>&1";
  return system(command.c_str()) == 0;
}

bool kivo_pty::start(const kivo_launch &launch)
{
  std::vector<std::string> env = {
      "HOME=" + dir_, "KIVOPATH=" + dir_, "TERM=xterm", "LC_ALL=C", "KIVO_MAN_COMMAND=/bin/false",
      "KIVOKEY",      "COLUMNS",          "LINES",      "KIVO_PRINT_COMMAND",
  };
  // Changes are applied in order, so the test's own entries override these defaults: "TERM=dumb"
  // replaces "TERM=xterm".
  env.insert(env.end(), launch.env.begin(), launch.env.end());

  pty_streams redirected;
  unique_fd keys_in, errors;
  keys_through_pipe_ = launch.keys_through_pipe;
  if (launch.keys_through_pipe) {
    if (!make_pipe(keys_in, keys_))
      return false;
    redirected.input = keys_in.get();
  }
  if (launch.errors_to_file) {
    errors = unique_fd(open(path(".errors").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!errors)
      return false;
    redirected.error = errors.get();
  }
  const std::string program = launch.program.empty() ? KIVO_PROGRAM : launch.program;
  if (!launch.redirections.empty()) {
    // After -c and its command, the next argument becomes $0 and the rest "$@", so they need no
    // quoting. exec keeps the process, so pid() is the reader's own.
    std::vector<std::string> shell = {"--norc", "--noprofile", "-c",
                                      "exec \"$0\" \"$@\" " + launch.redirections, program};
    shell.insert(shell.end(), launch.args.begin(), launch.args.end());
    return screen_.start("/bin/bash", shell, env, redirected);
  }
  if (!launch.as_job)
    return screen_.start(program, launch.args, env, redirected);
  // again() looks at the status of the command before it, the reader's first run or fg. SIGTSTP is
  // 20 on Linux, so a stop gives 148: the note is written, a line awaited and the job resumed. Any
  // other status is returned and becomes the shell's own.
  std::vector<std::string> job = {
      "--norc", "--noprofile", "-c",
      // A job that stopped reports 128 + the stop signal. No loop: the
      // shell leaves a loop in which a job stops.
      std::string("set -m; again() { s=$?; case $s in 14[789]|150) ;; *) return $s;; esac; echo '") +
          stopped_note + "'; read -r; fg >/dev/null; again; }; \"$0\" \"$@\"; again",
      program};
  job.insert(job.end(), launch.args.begin(), launch.args.end());
  return screen_.start("/bin/bash", job, env, redirected);
}

void kivo_pty::send(std::string_view keys)
{
  if (keys_)
    write_all(keys_.get(), keys);
  else
    screen_.send(keys);
}

bool kivo_pty::wait_until(const std::function<bool()> &done, duration timeout)
{
  return screen_.wait_until(done, timeout);
}

bool kivo_pty::wait_for_row(int y, std::string_view text, duration timeout)
{
  // row() drops trailing blanks, so TEXT must have none or it can't match.
  return wait_until([&] { return row(y) == text; }, timeout);
}

bool kivo_pty::wait_for_text(std::string_view text, duration timeout)
{
  return screen_.wait_for_text(text, timeout);
}

bool kivo_pty::wait_for_echo_area(std::string_view text, duration timeout)
{
  return wait_for_row(rows() - 1, text, timeout);
}

bool kivo_pty::wait_for_mode_line(int window, std::string_view prefix, duration timeout)
{
  return wait_until([&] { return mode_line(window).compare(0, prefix.size(), prefix) == 0; },
                    timeout);
}

bool kivo_pty::wait_for_windows(size_t count, duration timeout)
{
  return wait_until([&] { return mode_line_rows().size() == count; }, timeout);
}

std::vector<std::string> kivo_pty::window_rows() const
{
  std::vector<std::string> found;
  for (int y = 0; y < rows() - 1; y++)
    found.push_back(row(y));
  return found;
}

std::vector<int> kivo_pty::mode_line_rows() const
{
  std::vector<int> found;
  // Only the first column is tested: a highlight that starts further right doesn't count, but a
  // last row inverse from its start does.
  for (int y = 0; y < rows(); y++)
    if (inverse(0, y))
      found.push_back(y);
  return found;
}

std::string kivo_pty::mode_line(int window) const
{
  std::vector<int> found = mode_line_rows();
  return window >= 0 && window < static_cast<int>(found.size()) ? row(found[window]) : "";
}

std::string kivo_pty::errors() const
{
  // Empty both when nothing was written and when there is no such file.
  return fixture::read_file(path(".errors"));
}
