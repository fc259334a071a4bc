#include "replace-file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <string>

#include "output-signals.h"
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

// Syncs and closes FD after a successful fill.
replace_status sync_and_close(unique_fd &fd, int *error_number)
{
  if (fsync(fd.get()) < 0) {
    *error_number = errno;
    return replace_write_failed;
  }
  if (fd.close() < 0) {
    *error_number = errno;
    return replace_close_failed;
  }
  return replace_ok;
}

// A device or another file that is not a regular one cannot be replaced; it
// is written as it is.
replace_status write_special_file(const std::string &target, std::string_view contents,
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

// CONTENTS as COMPRESSOR writes them, gathered in memory.
replace_status compressed(std::string_view contents, const char *compressor, std::string &bytes,
                          int *error_number)
{
  unique_fd memory(memfd_create("compressed", MFD_CLOEXEC));
  if (!memory) {
    *error_number = errno;
    return replace_write_failed;
  }
  replace_status status = compress_into(memory.get(), contents, compressor, error_number);
  if (status == replace_ok && (lseek(memory.get(), 0, SEEK_SET) < 0 || !read_all(memory.get(), bytes))) {
    *error_number = errno;
    status = replace_write_failed;
  }
  return status;
}

// Whether SIZE bytes will fit in the file FD: the file-size limit and the
// room on the disk are made sure of before anything is overwritten.
bool room_for(int fd, size_t size)
{
  rlimit limit;
  if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
      && size > limit.rlim_cur) {
    errno = EFBIG;
    return false;
  }
  if (size == 0 || fallocate(fd, 0, 0, static_cast<off_t>(size)) == 0)
    return true;
  // A file system that cannot reserve room is written all the same.
  return errno == EOPNOTSUPP || errno == ENOSYS;
}

// Rewrites the file open for writing as FD with CONTENTS, built completely
// (compressed, with a compressor) before the first byte is written.
replace_status rewrite_in_place(unique_fd fd, std::string_view contents, const char *compressor,
                                int *error_number)
{
  std::string bytes;
  if (compressor) {
    replace_status status = compressed(contents, compressor, bytes, error_number);
    if (status != replace_ok)
      return status;
    contents = bytes;
  }
  terminating_signals_held held;
  if (!room_for(fd.get(), contents.size()) || write_all(fd.get(), contents) < 0
      || ftruncate(fd.get(), static_cast<off_t>(contents.size())) < 0) {
    *error_number = errno;
    return replace_write_failed;
  }
  return sync_and_close(fd, error_number);
}

// Makes the temporary file for TARGET, armed for removal on a signal; its
// name goes to TEMPORARY. Invalid with errno when none can be made.
unique_fd make_temporary(const std::string &target, removal_on_signal &on_signal,
                         std::string &temporary)
{
  temporary = temporary_template(target);
  terminating_signals_held held;
  unique_fd fd(mkostemp(temporary.data(), O_CLOEXEC));
  if (fd)
    on_signal.arm(temporary.c_str());
  return fd;
}

// Gives the temporary file FD the owner, group and mode of OLD; false when
// it cannot have them all, so that a rename would change who may change the
// file.
bool takes_identity(int fd, const struct stat &old)
{
  // The owner first: a change of owner may clear the set-id bits.
  if (fchown(fd, old.st_uid, old.st_gid) < 0) {
    // Only a privileged user may give a file away; what it got is checked.
  }
  struct stat now;
  return fchmod(fd, old.st_mode & 07777) == 0 && fstat(fd, &now) == 0
         && now.st_uid == old.st_uid && now.st_gid == old.st_gid
         && (now.st_mode & 07777) == (old.st_mode & 07777);
}

// Removes the temporary file unless it was put in place.
void discard(const std::string &temporary, removal_on_signal &on_signal)
{
  unlink(temporary.c_str());
  on_signal.arm(nullptr);
}

// Links TEMPORARY as TARGET unless a file of that name exists by then (no
// failure: that file is kept); a file system without links gets a rename.
// -1 with errno on failure.
int link_unless_exists(const std::string &temporary, const std::string &target)
{
  if (link(temporary.c_str(), target.c_str()) == 0 || errno == EEXIST) {
    unlink(temporary.c_str());
    return 0;
  }
  if (errno == EPERM || errno == EOPNOTSUPP)
    return rename(temporary.c_str(), target.c_str());
  return -1;
}

// Puts the complete temporary file in place of TARGET: by rename, or, with
// KEEP_EXISTING, only where no file is.
replace_status put_in_place(const std::string &temporary, const std::string &target,
                            bool keep_existing, removal_on_signal &on_signal, int *error_number)
{
  terminating_signals_held held;
  int done = keep_existing ? link_unless_exists(temporary, target)
                           : rename(temporary.c_str(), target.c_str());
  if (done < 0) {
    *error_number = errno;
    discard(temporary, on_signal);
    return replace_create_failed;
  }
  on_signal.arm(nullptr);
  return replace_ok;
}

// Writes CONTENTS into the temporary file FD and puts it in place of TARGET.
replace_status complete(unique_fd fd, const std::string &temporary, const std::string &target,
                        std::string_view contents, const char *compressor, bool keep_existing,
                        removal_on_signal &on_signal, int *error_number)
{
  replace_status status = fill(fd.get(), contents, compressor, error_number);
  if (status == replace_ok)
    status = sync_and_close(fd, error_number);
  if (status != replace_ok) {
    discard(temporary, on_signal);
    return status;
  }
  return put_in_place(temporary, target, keep_existing, on_signal, error_number);
}

// Makes TARGET anew from CONTENTS.
replace_status write_new_file(const std::string &target, std::string_view contents,
                              const char *compressor, bool keep_existing, int *error_number)
{
  removal_on_signal on_signal;
  std::string temporary;
  unique_fd fd = make_temporary(target, on_signal, temporary);
  if (!fd || fchmod(fd.get(), mode_for_new_file()) < 0) {
    *error_number = errno;
    if (fd)
      discard(temporary, on_signal);
    return replace_create_failed;
  }
  return complete(std::move(fd), temporary, target, contents, compressor, keep_existing,
                  on_signal, error_number);
}

}  // namespace

replace_status replace_file(const char *name, std::string_view contents, const char *compressor,
                            int *error_number)
{
  std::string target = follow_links(name);
  struct stat old;
  if (stat(target.c_str(), &old) != 0)
    return write_new_file(target, contents, compressor, false, error_number);

  removal_on_signal on_signal;
  if (!S_ISREG(old.st_mode))
    return write_special_file(target, contents, compressor, error_number);
  // Whichever way the file is changed, only a user who may write it may.
  unique_fd file(open(target.c_str(), O_WRONLY | O_CLOEXEC));
  if (!file) {
    *error_number = errno;
    return replace_create_failed;
  }
  // Every other link must see the new contents too.
  if (old.st_nlink > 1)
    return rewrite_in_place(std::move(file), contents, compressor, error_number);

  std::string temporary;
  unique_fd fd = make_temporary(target, on_signal, temporary);
  if (!fd) {
    if (errno == EACCES || errno == EPERM)  // the directory takes no new file
      return rewrite_in_place(std::move(file), contents, compressor, error_number);
    *error_number = errno;
    return replace_create_failed;
  }
  if (!takes_identity(fd.get(), old)) {
    discard(temporary, on_signal);
    return rewrite_in_place(std::move(file), contents, compressor, error_number);
  }
  return complete(std::move(fd), temporary, target, contents, compressor, false, on_signal,
                  error_number);
}

replace_status create_file(const char *name, std::string_view contents, const char *compressor,
                           int *error_number)
{
  return write_new_file(follow_links(name), contents, compressor, true, error_number);
}
