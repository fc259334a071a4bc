/*
 * Loads a raw index file into memory and finds where its lines start, without copying them. The
 * size is measured first, the text is read into a buffer one byte larger, and parsefile fills the
 * shared linearray with pointers into that buffer, so the buffer must outlive the array's use.
 */
#include "ombrel-read.h"

#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "diag.h"
#include "i18n.h"
#include "ombrel-diag.h"
#include "process.h"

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

long input_file_size(const char *filename)
{
  unique_fd file(open(filename, O_RDONLY | O_CLOEXEC));
  struct stat status;
  if (file.get() < 0 || fstat(file.get(), &status) < 0)
    pfatal_with_name(filename);
  // Opening a directory read-only succeeds, so errno is set by hand for the report.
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
  unique_fd file(open(filename, O_RDONLY | O_CLOEXEC));
  if (file.get() < 0)
    fatal(_("failure reopening %s"), filename);
  ssize_t total = read_full(file.get(), data.get(), static_cast<size_t>(size));
  // A failed read would leave a silently truncated index.
  if (total < 0)
    pfatal_with_name(filename);
  // The end is set by the bytes read, as the file may have shrunk since it was measured.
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
  // An index rather than a pointer, since resize may move the array. Growth follows filling, so
  // the next line has a slot; nlines must start above 0, as 20 becomes 80 but 0 stays 0.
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
