// The built reader running full-screen in a pseudo-terminal, on a tree of
// files that the test writes into a scratch folder of its own. The folder is
// HOME and KIVOPATH, so the reader finds the test's documents and no key file
// but one the test writes; the terminal is an xterm, as the emulator that
// reads the screen back is. Every wait has a deadline; none sleeps.
#pragma once

#include <gtest/gtest.h>
#include <termios.h>

#include <string>
#include <string_view>
#include <vector>

#include "kivo-fixture.h"
#include "process.h"
#include "pty-screen.h"
#include "temp-dir.h"

struct kivo_launch {
  std::vector<std::string> args;
  // "NAME=VALUE" to set and "NAME" to unset, over the defaults above.
  std::vector<std::string> env;
  // Standard input is a pipe that send() writes and end_input() closes,
  // instead of the terminal.
  bool keys_through_pipe = false;
  // Standard error goes to a file that errors() reads, instead of the
  // terminal.
  bool errors_to_file = false;
  // The program to run in place of the built kivo, such as a test's own
  // driver of the reader's modules; empty: kivo.
  std::string program = {};
  // The reader runs as a job of a shell with job control, as from a user's
  // prompt, so that it can be stopped (a program alone in its session is
  // in an orphaned process group, which stop signals do not stop). Each
  // time the reader stops the shell writes the line in stopped_note, and
  // each line typed after that brings the reader back with fg; the shell
  // ends with the reader.
  bool as_job = false;
  // Redirections a shell makes before it runs the reader in its place, such
  // as "<&-" to start it with standard input closed; not with as_job.
  std::string redirections = {};
};

class kivo_pty {
public:
  static constexpr const char *stopped_note = "[the reader is stopped]";

  using duration = pty_screen::duration;
  static constexpr duration default_timeout = pty_screen::default_timeout;

  // The keys that end a session at the harness's end: C-g out of any
  // prompt, a nested one too, then quit.
  static constexpr const char *quit_keys = "\a\a\aq";

  explicit kivo_pty(int columns = 80, int rows = 24);
  // Ends a reader that still runs as a user does: the quit keys, or the end
  // of input when keys go through a pipe. Then fails the test unless the
  // reader ended with status 0, so that every session's exit is checked,
  // the sanitizers' leak check included; and removes the tree.
  ~kivo_pty();
  kivo_pty(const kivo_pty &) = delete;
  kivo_pty &operator=(const kivo_pty &) = delete;

  // The tree.
  const std::string &dir() const { return dir_; }
  std::string path(const std::string &name) const { return dir_ + "/" + name; }
  // Writes TEXT to NAME in the tree, making folders as needed; its path.
  std::string write(const std::string &name, const std::string &text) const;
  // A one-file document NAME of these nodes, with its tag table.
  std::string write_document(const std::string &name,
                             const std::vector<fixture::Node> &nodes) const;
  // Compiles the key-binding SOURCE with kivokey into the user's key file;
  // false when kivokey refused it.
  bool write_key_file(const std::string &source) const;

  // Starts kivo; false when it could not be started.
  bool start(const kivo_launch &launch);
  bool start(const std::vector<std::string> &args, const std::vector<std::string> &env = {})
  {
    return start(kivo_launch{args, env});
  }
  // Types keys at the reader (into the pipe, with keys_through_pipe).
  void send(std::string_view keys);
  // Closes the pipe of keys: the reader's standard input ends.
  void end_input() { keys_.reset(); }
  // For a test that ends the reader another way on purpose (a signal, a
  // refused start) and checks that end itself: the harness leaves it be.
  void ends_another_way() { end_is_checked_ = false; }

  // Waits, until the deadline, for what the screen shows.
  bool wait_until(const std::function<bool()> &done, duration timeout = default_timeout);
  // Row y is TEXT, trailing blanks aside.
  bool wait_for_row(int y, std::string_view text, duration timeout = default_timeout);
  // Some row holds TEXT.
  bool wait_for_text(std::string_view text, duration timeout = default_timeout);
  bool wait_for_echo_area(std::string_view text, duration timeout = default_timeout);
  // The mode line of the window'th window from the top begins with PREFIX.
  bool wait_for_mode_line(int window, std::string_view prefix,
                          duration timeout = default_timeout);
  // COUNT mode lines are shown. A window's mode line is drawn after its
  // rows, so on the first screen this is COUNT windows drawn.
  bool wait_for_windows(size_t count, duration timeout = default_timeout);
  bool wait_for_exit(duration timeout = default_timeout) { return screen_.wait_for_exit(timeout); }
  // The exit status once the reader ended normally, else -1.
  int exit_status() const { return screen_.exit_status(); }
  // The signal that ended the reader, else 0.
  int exit_signal() const { return screen_.exit_signal(); }
  // The reader's process (the shell's, as a job).
  pid_t pid() const { return screen_.pid(); }

  // What the screen shows now.
  int columns() const { return screen_.columns(); }
  int rows() const { return screen_.rows(); }
  std::string row(int y) const { return screen_.row(y); }
  std::string text() const { return screen_.text(); }
  bool inverse(int x, int y) const { return screen_.inverse(x, y); }
  // The last row.
  std::string echo_area() const { return row(rows() - 1); }
  // Every row above the echo area.
  std::vector<std::string> window_rows() const;
  // The rows drawn in inverse video from their first column on, from the
  // top: one mode line per window.
  std::vector<int> mode_line_rows() const;
  // The mode line of the window'th window from the top, "" when there are
  // fewer windows.
  std::string mode_line(int window = 0) const;
  int cursor_x() const { return screen_.cursor_x(); }
  int cursor_y() const { return screen_.cursor_y(); }
  int bells() const { return screen_.bells(); }
  // The terminal's modes, as the reader left or set them.
  struct termios modes() const { return screen_.modes(); }
  // What the reader wrote on standard error, with errors_to_file.
  std::string errors() const;

  pty_screen &screen() { return screen_; }

private:
  temp_dir tree_;  // goes last, once the reader is gone
  std::string dir_;
  pty_screen screen_;
  unique_fd keys_;
  bool keys_through_pipe_ = false;
  bool end_is_checked_ = true;
};
