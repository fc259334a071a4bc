#include "ombrel-read.h"

#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "diag.h"
#include "i18n.h"
#include "ombrel-diag.h"

namespace ombrel {

int need_initials = 0;
char first_initial = 0;
std::vector<char *> linearray;
long nlines = 0;

void reset_read_state()
{
  need_initials = 0;
  first_initial = 0;
  std::vector<char *>().swap(linearray);
  nlines = 0;
}

namespace {

// An open descriptor, closed when it goes out of scope.
class input_fd {
public:
  explicit input_fd(const char *filename) : fd_(open(filename, O_RDONLY)) {}
  ~input_fd()
  {
    if (fd_ >= 0)
      close(fd_);
  }
  input_fd(const input_fd &) = delete;
  input_fd &operator=(const input_fd &) = delete;
  int get() const { return fd_; }

private:
  int fd_;
};

}  // namespace

long input_file_size(const char *filename)
{
  input_fd file(filename);
  struct stat status;
  if (file.get() < 0 || fstat(file.get(), &status) < 0)
    pfatal_with_name(filename);
  if (S_ISDIR(status.st_mode)) {
    errno = EISDIR;
    pfatal_with_name(filename);
  }
  off_t size = lseek(file.get(), 0, SEEK_END);
  if (size < 0)
    pfatal_with_name(filename);
  return size;
}

std::unique_ptr<char[]> read_input(const char *filename, long size, long *nread)
{
  auto data = std::make_unique_for_overwrite<char[]>(size + 1);
  input_fd file(filename);
  if (file.get() < 0)
    fatal(_("failure reopening %s"), filename);
  long total = 0;
  while (total < size) {
    ssize_t count = read(file.get(), data.get() + total, size - total);
    if (count < 0 && errno == EINTR)
      continue;
    // A failed read would leave a silently truncated index.
    if (count < 0)
      pfatal_with_name(filename);
    if (count == 0)
      break;
    total += count;
  }
  data[total] = '\0';
  *nread = total;
  return data;
}

bool index_file_start(const char *data, long size)
{
  return size == 0 || data[0] == '\\' || data[0] == '@';
}

char **parsefile(char **nextline, char *data, long size)
{
  char *p = data;
  char *end = data + size;
  *end = '\0';
  size_t slot = nextline - linearray.data();
  bool first = true;

  while (p != end) {
    if (*p != '\\' && *p != '@')
      return nullptr;
    linearray[slot] = p;

    // A line without "{" runs on into the next one.
    while (*p != '{' && *p != '\0')
      p++;
    if (*p != '{')
      return nullptr;
    p++;
    char initial = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
    if (first)
      first_initial = initial;
    else if (initial != first_initial)
      need_initials = 1;

    while (*p != '\n' && *p != '\0')
      p++;
    if (*p == '\n')
      p++;
    first = false;

    if (++slot == linearray.size()) {
      nlines *= 4;
      linearray.resize(nlines);
    }
  }
  return linearray.data() + slot;
}

}  // namespace ombrel
