#include "kivokey-output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>

#include "i18n.h"  // N_
#include "kivokey-diag.h"

namespace {

// Links may chain; give up after as many hops as the system follows.
constexpr int MAX_LINK_HOPS = 40;

// PATH with its symbolic links followed, a dangling last link included, so
// that the file replaced is the one the link names.
std::string follow_links(const char *path)
{
  std::string current = path;
  for (int hop = 0; hop < MAX_LINK_HOPS; hop++) {
    struct stat st;
    if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
      break;
    char target[PATH_MAX];
    ssize_t length = readlink(current.c_str(), target, sizeof target);
    if (length < 0 || static_cast<size_t>(length) == sizeof target)
      break;
    std::string next(target, static_cast<size_t>(length));
    size_t slash = current.rfind('/');
    if (next[0] != '/' && slash != std::string::npos)
      next.insert(0, current, 0, slash + 1);
    current = std::move(next);
  }
  return current;
}

// Writes and closes FP, reporting a failure under NAME; FP is closed either
// way. SYNC also flushes the data to the disk before the close.
bool write_and_close(FILE *fp, bool sync, const char *name, sect sections[KEYFILE_SECTION_COUNT])
{
  if (!write_kivokey_file(fp, sections) || fflush(fp) != 0 || (sync && fsync(fileno(fp)) != 0)) {
    int saved = errno;
    fclose(fp);
    error_message(saved, N_("error writing to `%s'"), name);
    return false;
  }
  if (fclose(fp) != 0) {
    error_message(errno, N_("error closing output file `%s'"), name);
    return false;
  }
  return true;
}

// A device or other special file cannot be replaced; it is written as it is.
int write_in_place(const char *name, const std::string &path, sect sections[KEYFILE_SECTION_COUNT])
{
  FILE *fp = fopen(path.c_str(), "wb");
  if (!fp) {
    error_message(errno, N_("cannot create output file `%s'"), name);
    return 0;
  }
  return write_and_close(fp, false, name, sections);
}

mode_t mode_for_new_file()
{
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Removes the temporary file unless it was put in place.
struct temporary_file {
  std::string path;
  bool kept = false;
  ~temporary_file()
  {
    if (!kept)
      unlink(path.c_str());
  }
};

int replace_file(const char *name, const std::string &path, const struct stat *old,
                 sect sections[KEYFILE_SECTION_COUNT])
{
  // A file the user may not write keeps that protection.
  if (old && access(path.c_str(), W_OK) != 0) {
    error_message(errno, N_("cannot create output file `%s'"), name);
    return 0;
  }
  std::string pattern = path + ".XXXXXX";
  int fd = mkstemp(pattern.data());
  if (fd < 0) {
    error_message(errno, N_("cannot create output file `%s'"), name);
    return 0;
  }
  temporary_file temp{pattern};
  FILE *fp = fchmod(fd, old ? old->st_mode & 07777 : mode_for_new_file()) == 0 ? fdopen(fd, "wb")
                                                                                : nullptr;
  if (!fp) {
    error_message(errno, N_("cannot create output file `%s'"), name);
    close(fd);
    return 0;
  }
  if (!write_and_close(fp, true, name, sections))
    return 0;
  if (rename(temp.path.c_str(), path.c_str()) != 0) {
    error_message(errno, N_("cannot create output file `%s'"), name);
    return 0;
  }
  temp.kept = true;
  return 1;
}

}  // namespace

int write_output_file(const char *output_filename, sect sections[KEYFILE_SECTION_COUNT])
{
  std::string path = follow_links(output_filename);
  struct stat st;
  if (stat(path.c_str(), &st) != 0)
    return replace_file(output_filename, path, nullptr, sections);
  if (!S_ISREG(st.st_mode))
    return write_in_place(output_filename, path, sections);
  return replace_file(output_filename, path, &st, sections);
}
