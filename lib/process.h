// Owned file descriptors and child processes, and starting a program without
// a shell.
#pragma once

#include <sys/types.h>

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

 private:
  friend bool start_program(const char *const argv[], int in_fd, int out_fd, child_process &child,
                            const child_setup &setup);
  pid_t pid_ = -1;
};

// Starts argv[0], searched along PATH, with argv as its arguments, IN_FD as
// its standard input, OUT_FD as its standard output and the rest as SETUP
// says. False with errno set when the program could not be started (exec's
// own failure included).
bool start_program(const char *const argv[], int in_fd, int out_fd, child_process &child,
                   const child_setup &setup = {});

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
