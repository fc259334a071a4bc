// A program running full-screen in a pseudo-terminal, its output read back
// through a terminal emulator so tests see the screen a user would see.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "process.h"

struct VTerm;
struct VTermScreen;

// Descriptors to give a program instead of the pseudo-terminal, for its
// standard input and standard error (-1: the terminal).
struct pty_streams {
  int input = -1;
  int error = -1;
};

class pty_screen {
public:
  using duration = std::chrono::milliseconds;
  // Long enough for a loaded machine and a sanitizer build.
  static constexpr duration default_timeout{15000};

  // A pseudo-terminal of the given size, in the modes a new one has.
  pty_screen(int columns, int rows);
  // Kills the program if it still runs.
  ~pty_screen();
  pty_screen(const pty_screen &) = delete;
  pty_screen &operator=(const pty_screen &) = delete;

  // Starts program with these arguments (not counting the program's name)
  // in the pseudo-terminal, as its controlling terminal and its standard
  // streams but those redirected. env holds "NAME=VALUE" to set and "NAME"
  // to unset, over the test's own environment. False when it could not be
  // started.
  bool start(const std::string &program, const std::vector<std::string> &args,
             const std::vector<std::string> &env = {}, pty_streams redirected = {});
  // Types keys at the program.
  void send(std::string_view keys);
  // Writes to the terminal as another program sharing it would: the bytes
  // land on the screen over what the program drew.
  void scribble(std::string_view bytes);
  // Resizes the terminal, as a user resizing its window: the program gets
  // SIGWINCH and the screen keeps what fits.
  void resize(int columns, int rows);
  // The program's process, for sending it signals.
  pid_t pid() const { return child_; }

  // Reads the program's output into the screen until done() holds or the
  // time is up; the result is done()'s last answer.
  bool wait_until(const std::function<bool()> &done, duration timeout = default_timeout);
  // Until some row holds text.
  bool wait_for_text(std::string_view text, duration timeout = default_timeout);
  // Until the program has ended, its last output read.
  bool wait_for_exit(duration timeout = default_timeout);
  // The exit status once the program ended normally, else -1.
  int exit_status() const;
  // The signal that ended the program, else 0.
  int exit_signal() const;

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  // Row y as UTF-8, trailing blanks dropped.
  std::string row(int y) const;
  // Every row joined by newlines, trailing empty rows dropped.
  std::string text() const;
  bool inverse(int x, int y) const;
  int cursor_x() const;
  int cursor_y() const;
  int bells() const { return notes_.bells; }
  // Whether the program has the terminal in its alternate screen, the one
  // of full-screen use.
  bool alternate_screen() const { return notes_.alternate_screen; }
  // The window title the program set with an escape sequence, "" if none.
  const std::string &title() const { return notes_.title; }
  // Whether the terminal is in keypad transmit mode: its cursor keys send
  // the application's sequences (ESC O A for the up arrow, not ESC [ A).
  bool keypad_transmit();

  // The terminal's modes, as the program left or set them.
  struct termios modes() const;
  void set_modes(const struct termios &modes);
  // Whether two sets of modes are the same in every flag and control
  // character.
  static bool same_modes(const struct termios &a, const struct termios &b);

private:
  bool read_output();
  bool reap();

  int columns_, rows_;
  unique_fd master_, slave_;
  VTerm *vt_ = nullptr;
  VTermScreen *screen_ = nullptr;
  pid_t child_ = -1;
  int status_ = 0;
  bool exited_ = false;
  // What the emulator reports as it reads the output.
  struct emulator_notes {
    int bells = 0;
    bool alternate_screen = false;
    std::string title;
  } notes_;
};
