// Scoped changes of the process's standard streams and environment, for
// running the real terminal driver inside a test.
#pragma once

#include "scoped-env.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "process.h"

// Puts fd on target (0 or 1) until destroyed.
class fd_redirect {
public:
  fd_redirect(int target, int fd) : target_(target), saved_(dup(target))
  {
    fflush(stdout);
    dup2(fd, target);
  }
  ~fd_redirect()
  {
    fflush(stdout);
    dup2(saved_.get(), target_);
  }
  fd_redirect(const fd_redirect &) = delete;
  fd_redirect &operator=(const fd_redirect &) = delete;

private:
  int target_;
  unique_fd saved_;
};

// Everything written to standard output while it lives; a plain file, so
// the window-size query on standard output fails.
class captured_stdout {
public:
  captured_stdout() : file_(tmpfile()), redirect_(1, fileno(file_)) {}
  ~captured_stdout() { fclose(file_); }
  captured_stdout(const captured_stdout &) = delete;
  captured_stdout &operator=(const captured_stdout &) = delete;

  // What was written since the last call.
  std::string take()
  {
    fflush(stdout);
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = pread(fileno(file_), buffer, sizeof buffer, offset_)) > 0) {
      text.append(buffer, n);
      offset_ += n;
    }
    return text;
  }

private:
  FILE *file_;
  fd_redirect redirect_;
  off_t offset_ = 0;
};

// What f writes to standard output. Keep test assertions out of f: their
// messages would be captured too.
template <typename F>
std::string output_of(F f)
{
  captured_stdout out;
  f();
  return out.take();
}

