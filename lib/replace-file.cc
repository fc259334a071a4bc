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

// Links may chain; give up after as many hops as the system follows.
constexpr int max_link_hops = 40;

// The directory part of PATH with its slash, or nothing.
std::string directory_part(const std::string &path)
{
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// NAME with its symbolic links followed, a dangling last link included, so
// that the file replaced is the one the link names.
std::string follow_links(const char *name)
{
  std::string current = name;
  for (int hop = 0; hop < max_link_hops; hop++) {
    struct stat st;
    if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
      break;
    char target[PATH_MAX];
    ssize_t length = readlink(current.c_str(), target, sizeof target);
    if (length <= 0 || static_cast<size_t>(length) == sizeof target)
      break;
    std::string next(target, static_cast<size_t>(length));
    current = next.starts_with('/') ? next : directory_part(current) + next;
  }
  return current;
}

// ".NAME.XXXXXX" beside TARGET: hidden, and on the same file system, so
// that the rename cannot fail for crossing one.
std::string temporary_template(const std::string &target)
{
  std::string dir = directory_part(target);
  return dir + "." + target.substr(dir.size()) + ".XXXXXX";
}

mode_t mode_for_new_file()
{
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Gives the temporary file the mode of OLD (and its owner, where the user
// may give a file away), or that of a new file; false with errno when the
// mode cannot be set.
bool give_mode(int fd, const struct stat *old)
{
  if (!old)
    return fchmod(fd, mode_for_new_file()) == 0;
  // The owner first: a change of owner may clear the set-id bits.
  if (fchown(fd, old->st_uid, old->st_gid) < 0) {
    // Only a privileged user may give a file away; the mode still holds.
  }
  return fchmod(fd, old->st_mode & 07777) == 0;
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
  int failed_errno = written < 0 ? write_errno : closed < 0 ? close_errno : 0;
  // A broken pipe means the compressor gave up; that is its failure.
  if (failed_errno && (succeeded || failed_errno != EPIPE)) {
    *error_number = failed_errno;
    return replace_write_failed;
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

// A device or another file that is not a regular one cannot be replaced; it
// is written as it is.
replace_status write_in_place(const std::string &target, std::string_view contents,
                              const char *compressor, int *error_number)
{
  unique_fd fd(open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
  if (!fd) {
    *error_number = errno;
    return replace_create_failed;
  }
  replace_status status = fill(fd.get(), contents, compressor, error_number);
  if (status == replace_ok && fd.close() < 0) {
    *error_number = errno;
    status = replace_close_failed;
  }
  return status;
}

}  // namespace

replace_status replace_file(const char *name, std::string_view contents, const char *compressor,
                            int *error_number)
{
  std::string target = follow_links(name);
  struct stat old;
  bool exists = stat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode))
    return write_in_place(target, contents, compressor, error_number);

  std::string temporary = temporary_template(target);
  unique_fd fd(mkostemp(temporary.data(), O_CLOEXEC));
  if (!fd) {
    *error_number = errno;
    return replace_create_failed;
  }
  replace_status status = replace_ok;
  if (!give_mode(fd.get(), exists ? &old : nullptr)) {
    *error_number = errno;
    status = replace_create_failed;
  }
  if (status == replace_ok)
    status = fill(fd.get(), contents, compressor, error_number);
  if (status == replace_ok && fsync(fd.get()) < 0) {
    *error_number = errno;
    status = replace_write_failed;
  }
  if (status == replace_ok && fd.close() < 0) {
    *error_number = errno;
    status = replace_close_failed;
  }
  if (status == replace_ok && rename(temporary.c_str(), target.c_str()) < 0) {
    *error_number = errno;
    status = replace_create_failed;
  }
  if (status != replace_ok)
    unlink(temporary.c_str());
  return status;
}
