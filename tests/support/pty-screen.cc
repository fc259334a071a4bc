/*
 * Runs a program on the slave side of a pseudo-terminal and feeds what it writes, read from the
 * master side, to a libvterm emulator whose cells answer the screen queries. Nothing reads in the
 * background: output reaches the emulator only through read_output(), which the waits, resize()
 * and keypad_transmit() call, so row(), bells() and the like show the state as of the last such
 * call. start() forks the child, reap() collects its status without blocking, and exit_status()
 * and exit_signal() decode it.
 */
#include "pty-screen.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vterm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

extern char **environ;

namespace {

// Each continuation byte carries six bits: U+00E9 becomes 0xc0 | 3 and 0x80 | 0x29, the bytes c3
// a9.
void append_utf8(std::string &out, uint32_t c)
{
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xc0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xe0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  }
}

// The test's environment with the changes applied.
std::vector<std::string> environment_with(const std::vector<std::string> &changes)
{
  std::vector<std::string> env;
  for (char **entry = environ; *entry; entry++)
    env.emplace_back(*entry);
  for (const std::string &change : changes) {
    std::string name = change.substr(0, change.find('='));
    // The "=" is part of the comparison, so changing TERM leaves TERMINFO alone. Old entries go
    // first, so a name is never left with two values.
    std::erase_if(env, [&](const std::string &e) { return e.compare(0, name.size() + 1, name + "=") == 0; });
    if (change.find('=') != std::string::npos)
      env.push_back(change);
  }
  return env;
}

// The pointers refer into the strings, which must stay alive and unchanged until execve; the null
// ends the list.
std::vector<char *> pointers_to(std::vector<std::string> &strings)
{
  std::vector<char *> pointers;
  for (std::string &s : strings)
    pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Answers from the emulator (cursor reports and the like) go back to the
// program as a real terminal's would.
void write_back(const char *bytes, size_t length, void *user)
{
  write_all(static_cast<unique_fd *>(user)->get(), std::string_view(bytes, length));
}

// A template because emulator_notes is private to pty_screen and can't be named here; the
// constructor supplies it.
template <class Notes>
int count_bell(void *user)
{
  static_cast<Notes *>(user)->bells++;
  return 1;
}

template <class Notes>
int note_property(VTermProp property, VTermValue *value, void *user)
{
  // VTermValue is a union, so the property decides which member may be read.
  if (property == VTERM_PROP_ALTSCREEN)
    static_cast<Notes *>(user)->alternate_screen = value->boolean;
  else if (property == VTERM_PROP_TITLE && value->string)
    static_cast<Notes *>(user)->title = value->string;
  return 1;
}

template <class Notes>
const VTermScreenCallbacks screen_callbacks = {
  .damage = nullptr, .moverect = nullptr, .movecursor = nullptr,
  .settermprop = note_property<Notes>, .bell = count_bell<Notes>, .resize = nullptr,
  .sb_pushline = nullptr, .sb_popline = nullptr,
};

}  // namespace

pty_screen::pty_screen(int columns, int rows) : columns_(columns), rows_(rows)
{
  struct winsize size = {};
  size.ws_col = columns;
  size.ws_row = rows;
  int master, slave;
  // If this fails master_ stays empty and start() returns false. The test keeps the slave side
  // open too, so modes() still works after the program has ended.
  if (openpty(&master, &slave, nullptr, nullptr, &size) == 0) {
    master_ = unique_fd(master);
    slave_ = unique_fd(slave);
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
  }
  vt_ = vterm_new(rows, columns);
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, write_back, &master_);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_set_callbacks(screen_, &screen_callbacks<emulator_notes>, &notes_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

pty_screen::~pty_screen()
{
  // Once reaped, the process number may belong to another process, so it must not be signalled
  // again.
  if (child_ > 0 && !exited_) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  vterm_free(vt_);
}

bool pty_screen::start(const std::string &program, const std::vector<std::string> &args,
                       const std::vector<std::string> &env, pty_streams redirected)
{
  // child_ keeps its value after the program ends, so one object runs one program; a failed fork
  // leaves -1 and start() may be called again.
  if (!master_ || child_ > 0)
    return false;
  // All the child needs is built before the fork, since allocating in the child could block on a
  // lock that another thread held.
  std::vector<std::string> argv_strings{program};
  argv_strings.insert(argv_strings.end(), args.begin(), args.end());
  std::vector<std::string> env_strings = environment_with(env);
  std::vector<char *> argv = pointers_to(argv_strings);
  std::vector<char *> envp = pointers_to(env_strings);

  child_ = fork();
  if (child_ < 0)
    return false;
  if (child_ == 0) {
    // Only async-signal-safe calls between fork and exec.
    int slave = slave_.get();
    // Only a session leader without a controlling terminal can acquire one, so setsid comes before
    // TIOCSCTTY.
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(redirected.input >= 0 ? redirected.input : slave, 0);
    dup2(slave, 1);
    dup2(redirected.error >= 0 ? redirected.error : slave, 2);
    // Descriptors made by dup2 don't inherit close-on-exec, so 0 to 2 survive the exec.
    closefrom(3);
    execve(argv[0], argv.data(), envp.data());
    // start() has returned true by then; a program that can't be executed shows up as exit status
    // 127. _exit skips the test's exit handlers and buffered output.
    _exit(127);
  }
  return true;
}

void pty_screen::send(std::string_view keys)
{
  write_all(master_.get(), keys);
}

void pty_screen::scribble(std::string_view bytes)
{
  write_all(slave_.get(), bytes);
}

void pty_screen::resize(int columns, int rows)
{
  // Output already waiting was drawn for the old size, so the emulator takes it before it changes.
  read_output();
  columns_ = columns;
  rows_ = rows;
  vterm_set_size(vt_, rows, columns);
  struct winsize size = {};
  size.ws_col = columns;
  size.ws_row = rows;
  ioctl(master_.get(), TIOCSWINSZ, &size);
}

// Feeds whatever output is waiting to the emulator; true when there was some.
bool pty_screen::read_output()
{
  bool any = false;
  struct pollfd fd = {master_.get(), POLLIN, 0};
  // The zero timeout keeps read from blocking when nothing waits. A sequence split between two
  // reads is fine, as the emulator keeps its parsing state.
  while (poll(&fd, 1, 0) == 1 && (fd.revents & POLLIN)) {
    char buffer[4096];
    ssize_t n = read(master_.get(), buffer, sizeof buffer);
    if (n <= 0)
      break;
    vterm_input_write(vt_, buffer, n);
    any = true;
  }
  return any;
}

bool pty_screen::reap()
{
  // The status can be collected only once, so exited_ remembers that it was.
  if (child_ > 0 && !exited_ && waitpid(child_, &status_, WNOHANG) == child_)
    exited_ = true;
  return exited_;
}

bool pty_screen::wait_until(const std::function<bool()> &done, duration timeout)
{
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Reading, testing and only then checking the time means a zero timeout still gets one test,
    // and output arriving in the last slice still counts.
    read_output();
    if (done())
      return true;
    auto left = std::chrono::duration_cast<duration>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0)
      return false;
    // Output wakes the wait at once; the slice bounds how late an exit,
    // which the descriptor does not show, is noticed.
    struct pollfd fd = {master_.get(), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(std::min<long>(left.count(), 10)));
  }
}

bool pty_screen::wait_for_text(std::string_view text, duration timeout)
{
  return wait_until([&] {
    // Each row is searched by itself, so text that wraps onto the next row isn't found.
    for (int y = 0; y < rows_; y++)
      if (row(y).find(text) != std::string::npos)
        return true;
    return false;
  }, timeout);
}

bool pty_screen::wait_for_exit(duration timeout)
{
  bool ended = wait_until([&] { return reap(); }, timeout);
  // The program may have written more between the last read and its exit; this picks that up.
  read_output();
  return ended;
}

int pty_screen::exit_status() const
{
  // status_ starts at 0, which would decode as a normal end with status 0, so exited_ is tested
  // first.
  return exited_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

int pty_screen::exit_signal() const
{
  return exited_ && WIFSIGNALED(status_) ? WTERMSIG(status_) : 0;
}

std::string pty_screen::row(int y) const
{
  std::string text;
  for (int x = 0; x < columns_; x++) {
    VTermScreenCell cell;
    vterm_screen_get_cell(screen_, VTermPos{y, x}, &cell);
    if (cell.chars[0] == static_cast<uint32_t>(-1))
      continue;  // the right half of a wide character
    // A cell never written holds no character; a blank keeps the later columns in place.
    if (cell.chars[0] == 0)
      text += ' ';
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i]; i++)
      append_utf8(text, cell.chars[i]);
    if (cell.width > 1)
      x += cell.width - 1;
  }
  // For an all-blank row the search gives npos, and npos + 1 is 0, so the whole row is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string pty_screen::text() const
{
  std::string all;
  for (int y = 0; y < rows_; y++)
    all += row(y) + '\n';
  // Empty rows in between stay: "a", "", "b", "" gives "a\n\nb".
  all.erase(all.find_last_not_of('\n') + 1);
  return all;
}

bool pty_screen::inverse(int x, int y) const
{
  VTermScreenCell cell;
  vterm_screen_get_cell(screen_, VTermPos{y, x}, &cell);
  return cell.attrs.reverse;
}

int pty_screen::cursor_x() const
{
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col;
}

int pty_screen::cursor_y() const
{
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row;
}

bool pty_screen::keypad_transmit()
{
  // Answers the program is still owed go out through write_back first, and the mode is brought up
  // to date.
  read_output();
  // The emulator's answer to the key, kept from the program for once.
  vterm_output_set_callback(vt_, nullptr, nullptr);
  // With no callback libvterm buffers the key's bytes, so they can be read here and compared
  // without the program receiving them.
  vterm_keyboard_key(vt_, VTERM_KEY_UP, VTERM_MOD_NONE);
  char sent[16];
  size_t length = vterm_output_read(vt_, sent, sizeof sent);
  vterm_output_set_callback(vt_, write_back, &master_);
  return std::string_view(sent, length) == "\033OA";
}

struct termios pty_screen::modes() const
{
  struct termios t = {};
  tcgetattr(slave_.get(), &t);
  return t;
}

void pty_screen::set_modes(const struct termios &modes)
{
  tcsetattr(slave_.get(), TCSANOW, &modes);
}

bool pty_screen::same_modes(const struct termios &a, const struct termios &b)
{
  // Compared field by field, which leaves out the line discipline, separate speed fields and any
  // padding that a memcmp of the whole struct would include.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}
