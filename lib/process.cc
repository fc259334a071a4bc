/*
 * Wraps descriptors and child processes in owners that close or wait by themselves, and builds
 * process starting and whole-data reading and writing on them. Both start functions open a pipe
 * before they fork: start_program uses it to learn whether exec worked, start_worker to carry the
 * worker's results. In either case the parent must let go of its write end, or its reads would
 * never meet the end of the data.
 */
#include "process.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <utility>

unique_fd &unique_fd::operator=(unique_fd &&other) noexcept
{
  // Moved onto itself, the object would otherwise close the descriptor it is to keep.
  if (this != &other) {
    reset();
    fd_ = other.release();
  }
  return *this;
}

int unique_fd::release()
{
  int fd = fd_;
  fd_ = -1;
  return fd;
}

void unique_fd::reset()
{
  if (fd_ >= 0)
    ::close(fd_);
  fd_ = -1;
}

int unique_fd::close()
{
  // Released first, so that the destructor cannot close the same number again, by then perhaps
  // another file's.
  int fd = release();
  return fd >= 0 ? ::close(fd) : 0;
}

child_process &child_process::operator=(child_process &&other) noexcept
{
  if (this != &other) {
    // The child held so far is waited for first, so an assignment can block.
    wait();
    pid_ = other.pid_;
    other.pid_ = -1;
  }
  return *this;
}

bool child_process::wait()
{
  // An empty object holds -1, which waitpid would take to mean any child.
  if (pid_ <= 0)
    return false;
  int status = 0;
  pid_t got;
  do
    got = waitpid(pid_, &status, 0);
  while (got < 0 && errno == EINTR);
  pid_ = -1;
  return got >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool child_process::kill(int signal_number, bool group) const
{
  // A negative number addresses a group: child 1234 with GROUP gives -1234. The test keeps out -1,
  // which would signal every process it may.
  return pid_ > 0 && ::kill(group ? -pid_ : pid_, signal_number) == 0;
}

unique_fd child_process::exit_descriptor() const
{
  // Called directly: the library's declaration of it is not for C++ here.
  return unique_fd(pid_ > 0 ? static_cast<int>(syscall(SYS_pidfd_open, pid_, 0)) : -1);
}

namespace {

// In a child that only computes: the parent's handlers mind its terminal
// and its windows, which are not the child's to touch.
void take_default_signal_actions()
{
  for (int signal_number = 1; signal_number < NSIG; signal_number++) {
    struct sigaction action;
    if (sigaction(signal_number, nullptr, &action) != 0)
      continue;
    // SA_SIGINFO tells which of the two handler members is in use.
    const bool handled = (action.sa_flags & SA_SIGINFO) ? action.sa_sigaction != nullptr
                                                        : action.sa_handler != SIG_DFL &&
                                                              action.sa_handler != SIG_IGN;
    if (handled)
      signal(signal_number, SIG_DFL);
  }
}

// In the child: moves IN, OUT and ERR (unless -1) to 0, 1 and 2 by way of
// fresh descriptors, so that none can overwrite another whatever their
// numbers.
bool redirect_standard_streams(int in_fd, int out_fd, int err_fd)
{
  // The copies get numbers from 3 up. With IN 1 and OUT 0, a direct dup2 onto 0 would destroy OUT
  // before it was moved. The copies are not close-on-exec, hence the closing below.
  int in_copy = fcntl(in_fd, F_DUPFD, 3);
  int out_copy = fcntl(out_fd, F_DUPFD, 3);
  int err_copy = err_fd < 0 ? -1 : fcntl(err_fd, F_DUPFD, 3);
  if (in_copy < 0 || out_copy < 0 || (err_fd >= 0 && err_copy < 0))
    return false;
  if (dup2(in_copy, 0) < 0 || dup2(out_copy, 1) < 0 || (err_copy >= 0 && dup2(err_copy, 2) < 0))
    return false;
  ::close(in_copy);
  ::close(out_copy);
  if (err_copy >= 0)
    ::close(err_copy);
  return true;
}

}  // namespace

bool start_program(const char *const argv[], int in_fd, int out_fd, child_process &child,
                   const child_setup &setup)
{
  // The child reports a failed exec through this pipe, which closes on a
  // successful one.
  unique_fd status_read, status_write;
  if (!make_pipe(status_read, status_write))
    return false;

  pid_t pid = fork();
  if (pid < 0)
    return false;
  if (pid == 0) {
    int error_number = 0;
    // An ignored signal stays ignored across exec, so the program would inherit that from the
    // parent.
    signal(SIGPIPE, SIG_DFL);
    if (setup.own_session)
      setsid();
    if (redirect_standard_streams(in_fd, out_fd, setup.err_fd))
      execvp(argv[0], const_cast<char *const *>(argv));
    error_number = errno;
    ssize_t ignored = ::write(status_write.get(), &error_number, sizeof error_number);
    (void)ignored;
    _exit(127);
  }

  status_write.reset();
  int child_errno = 0;
  ssize_t got = read_full(status_read.get(), &child_errno, sizeof child_errno);
  child = child_process();
  child.pid_ = pid;
  // A whole int means that exec or the redirection failed; an end without data means that the
  // program runs.
  if (got == static_cast<ssize_t>(sizeof child_errno)) {
    // Collects the failed child before errno is set, since waiting may change errno.
    child.wait();
    errno = child_errno;
    return false;
  }
  return true;
}

bool start_worker(const std::function<void(int)> &work, unique_fd &from_child,
                  child_process &child)
{
  unique_fd read_end, write_end;
  if (!make_pipe(read_end, write_end))
    return false;
  pid_t pid = fork();
  if (pid < 0)
    return false;
  if (pid == 0) {
    take_default_signal_actions();
    // With its own read end open, the worker would never notice that the parent stopped reading.
    read_end.reset();
    work(write_end.get());
    _exit(0);
  }
  child = child_process();
  child.pid_ = pid;
  from_child = std::move(read_end);
  return true;
}

bool make_pipe(unique_fd &read_end, unique_fd &write_end)
{
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) < 0)
    return false;
  read_end = unique_fd(fds[0]);
  write_end = unique_fd(fds[1]);
  return true;
}

int write_all(int fd, std::string_view bytes)
{
  while (!bytes.empty()) {
    ssize_t done = ::write(fd, bytes.data(), bytes.size());
    if (done < 0) {
      if (errno == EINTR)
        continue;
      return -1;
    }
    // A write may take only part: of 10 bytes with 4 taken, the next round sends the other 6.
    bytes.remove_prefix(static_cast<size_t>(done));
  }
  return 0;
}

namespace {

ssize_t read_some(int fd, char *buffer, size_t count)
{
  ssize_t got;
  do
    got = ::read(fd, buffer, count);
  while (got < 0 && errno == EINTR);
  return got;
}

}  // namespace

ssize_t read_full(int fd, void *buffer, size_t count)
{
  char *into = static_cast<char *>(buffer);
  size_t done = 0;
  while (done < count) {
    ssize_t got = read_some(fd, into + done, count - done);
    if (got < 0)
      return -1;
    if (got == 0)
      break;
    done += static_cast<size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

bool read_all(int fd, std::string &text)
{
  constexpr size_t chunk = 65536;
  for (;;) {
    size_t held = text.size();
    text.resize(held + chunk);
    ssize_t got = read_some(fd, text.data() + held, chunk);
    // Cuts off the unused room, on failure too: 10 bytes held grow to 65546, and a read of 100
    // leaves 110.
    text.resize(held + (got > 0 ? static_cast<size_t>(got) : 0));
    if (got <= 0)
      return got == 0;
  }
}
