// Owned file descriptors and child processes, and starting a program without
// a shell.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

class unique_fd {
 public:
  unique_fd() = default;
  explicit unique_fd(int fd) : fd_(fd) {}
  unique_fd(unique_fd &&other) noexcept : fd_(other.release()) {}
  unique_fd &operator=(unique_fd &&other) noexcept;
  unique_fd(const unique_fd &) = delete;
  unique_fd &operator=(const unique_fd &) = delete;
  ~unique_fd() { reset(); }

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  int release();
  void reset();
  // Closes the descriptor now; -1 with errno when the close failed.
  int close();

 private:
  int fd_ = -1;
};

// What a child started by start_program gets besides its standard input and
// output.
struct child_setup {
  int err_fd = -1;           // its standard error; -1: the parent's
  bool own_session = false;  // a session of its own, without a controlling terminal
};

// A started child; destroying it waits for the child, so none is left behind.
class child_process {
 public:
  child_process() = default;
  child_process(child_process &&other) noexcept : pid_(other.pid_) { other.pid_ = -1; }
  child_process &operator=(child_process &&other) noexcept;
  child_process(const child_process &) = delete;
  child_process &operator=(const child_process &) = delete;
  ~child_process() { wait(); }

  explicit operator bool() const { return pid_ > 0; }
  // Waits for the child; true when it exited with status 0. Once waited for,
  // the object is empty.
  bool wait();
  // Sends SIGNAL_NUMBER to the child, or with GROUP to its process group (a
  // child started in a session of its own leads one); false when there is no
  // child or the signal could not be sent.
  bool kill(int signal_number, bool group = false) const;
  // A descriptor that becomes readable once the child has ended, before it
  // is waited for; an empty one when there is no child or the system gives
  // none.
  unique_fd exit_descriptor() const;

 private:
  friend bool start_program(const char *const argv[], int in_fd, int out_fd, child_process &child,
                            const child_setup &setup);
  friend bool start_worker(const std::function<void(int)> &work, unique_fd &from_child,
                           child_process &child);
  pid_t pid_ = -1;
};

// Starts argv[0], searched along PATH, with argv as its arguments, IN_FD as
// its standard input, OUT_FD as its standard output and the rest as SETUP
// says. False with errno set when the program could not be started (exec's
// own failure included).
bool start_program(const char *const argv[], int in_fd, int out_fd, child_process &child,
                   const child_setup &setup = {});

// Runs WORK in a child process, which sees this process's memory as it stands
// now, for work that may have to be stopped halfway: WORK gets the write end
// of a pipe whose read end goes to FROM_CHILD. The child ends with status 0
// once WORK returns, running no exit handlers and flushing no streams, and
// every signal takes its default action there, so that no handler of this
// process runs in it. False with errno set when no child could be made.
bool start_worker(const std::function<void(int)> &work, unique_fd &from_child,
                  child_process &child);

// Opens a close-on-exec pipe; false with errno set on failure.
bool make_pipe(unique_fd &read_end, unique_fd &write_end);

// Writes all of BYTES to FD; -1 with errno on failure.
int write_all(int fd, std::string_view bytes);

// Reads from FD into BUFFER until COUNT bytes are in or the data ends: the
// number of bytes read, fewer than COUNT only at the end; -1 with errno on
// failure.
ssize_t read_full(int fd, void *buffer, size_t count);

// Appends what FD holds, up to its end, to TEXT; false with errno on failure,
// what was read until then staying in TEXT.
bool read_all(int fd, std::string &text);
