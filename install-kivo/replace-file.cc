#include "replace-file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <string>

#include "process.h"
#include "scoped-signal.h"

namespace {

std::string directory_part(const std::string &path)
{
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file that NAME stands for: a symbolic link is followed to its end,
// also when that end does not exist yet.
std::string real_target(const char *name)
{
  char resolved[PATH_MAX];
  if (realpath(name, resolved))
    return resolved;
  std::string path = name;
  for (int hops = 0; hops < 40; hops++) {
    char link[PATH_MAX];
    ssize_t n = readlink(path.c_str(), link, sizeof link - 1);
    if (n < 0)
      break;
    std::string next(link, static_cast<size_t>(n));
    path = next.starts_with('/') ? next : directory_part(path) + next;
  }
  return path;
}

std::string temporary_template(const std::string &target)
{
  std::string dir = directory_part(target);
  return dir + "." + target.substr(dir.size()) + ".XXXXXX";
}

void give_mode(int fd, const char *target)
{
  struct stat old;
  if (stat(target, &old) == 0) {
    fchmod(fd, old.st_mode & 07777);
    if (fchown(fd, old.st_uid, old.st_gid) < 0) {
      // Only a privileged user may give a file away; the mode still holds.
    }
    return;
  }
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
}

// Sends CONTENTS through COMPRESSOR into OUT_FD.
replace_status compress_into(int out_fd, std::string_view contents, const char *compressor,
                             int *error_number)
{
  unique_fd from_us, to_program;
  child_process child;
  const char *const argv[] = {compressor, nullptr};
  if (!make_pipe(to_program, from_us) || !start_program(argv, to_program.get(), out_fd, child)) {
    *error_number = errno;
    return replace_start_failed;
  }
  to_program.reset();
  // A compressor that dies must give an error here, not kill us with SIGPIPE.
  int written, write_errno, closed, close_errno;
  {
    scoped_signal_action sigpipe_ignored(SIGPIPE, SIG_IGN);
    written = write_all(from_us.get(), contents);
    write_errno = errno;
    closed = from_us.close();
    close_errno = errno;
  }
  bool succeeded = child.wait();
  if (written < 0 || closed < 0) {
    *error_number = written < 0 ? write_errno : close_errno;
    // A broken pipe means the compressor gave up; that is its failure.
    return succeeded || *error_number != EPIPE ? replace_write_failed : replace_compressor_failed;
  }
  if (!succeeded) {
    *error_number = 0;
    return replace_compressor_failed;
  }
  return replace_ok;
}

replace_status fill(int fd, std::string_view contents, const char *compressor, int *error_number)
{
  if (compressor)
    return compress_into(fd, contents, compressor, error_number);
  if (write_all(fd, contents) < 0) {
    *error_number = errno;
    return replace_write_failed;
  }
  return replace_ok;
}

}  // namespace

replace_status replace_file(const char *name, std::string_view contents, const char *compressor,
                            int *error_number)
{
  std::string target = real_target(name);
  std::string temporary = temporary_template(target);
  unique_fd fd(mkostemp(temporary.data(), O_CLOEXEC));
  if (!fd) {
    *error_number = errno;
    return replace_open_failed;
  }
  give_mode(fd.get(), target.c_str());

  replace_status status = fill(fd.get(), contents, compressor, error_number);
  if (status == replace_ok && (fsync(fd.get()) < 0 || fd.close() < 0
                               || rename(temporary.c_str(), target.c_str()) < 0)) {
    *error_number = errno;
    status = replace_write_failed;
  }
  if (status != replace_ok)
    unlink(temporary.c_str());
  return status;
}
