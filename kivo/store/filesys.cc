// Reading document files whole, and running decompressors.
#include "filesys.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "i18n.h"
#include "node-ends.h"
#include "nodes-hooks.h"
#include "process.h"
#include "tag.h"
#include "xalloc.h"

int filesys_error_number = 0;

const COMPRESSION_ALIST compress_suffixes[] = {
  {".gz", "gzip -d"},
  {".lz", "lzip -d"},
  {".xz", "unxz"},
  {".bz2", "bunzip2"},
  {".z", "gunzip"},
  {".lzma", "unlzma"},
  {".Z", "uncompress"},
  {".Y", "unyabba"},
  {nullptr, nullptr},
};

namespace {

// The text of the last filesys_error_string.
char *errmsg_buf = nullptr;
size_t errmsg_buf_size = 0;

// The words of a decompressor command, split at blanks.
std::vector<std::string> command_words(const char *command)
{
  std::vector<std::string> words;
  std::string_view rest(command);
  while (!rest.empty()) {
    size_t word_end = rest.find(' ');
    if (word_end != 0)
      words.emplace_back(rest.substr(0, word_end));
    if (word_end == std::string_view::npos)
      break;
    rest.remove_prefix(word_end + 1);
  }
  return words;
}

constexpr size_t chunk_size = 65536;
constexpr size_t growth_step = 131072;

// Reads FD to its end into a new text with room for a NUL behind it; null
// with errno when a read fails.
char *read_to_end(int fd, size_t *length)
{
  size_t size = 0, held = 0;
  char *text = nullptr;
  for (;;) {
    if (held + chunk_size >= size) {
      size += growth_step;
      text = static_cast<char *>(xrealloc(text, size));
    }
    ssize_t got = read_full(fd, text + held, chunk_size);
    if (got < 0) {
      int saved = errno;
      free(text);
      errno = saved;
      return nullptr;
    }
    held += static_cast<size_t>(got);
    if (static_cast<size_t>(got) < chunk_size)
      break;
  }
  *length = held;
  return text;
}

// A descriptor for reading PATHNAME, which must be a regular file. The open
// does not wait, as it would for a FIFO without a writer; anything that is
// not a regular file is refused with errno EISDIR for a directory, else
// FILESYS_NOT_REGULAR.
unique_fd open_regular_file(const char *pathname)
{
  unique_fd fd(open(pathname, O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd)
    return fd;
  struct stat status;
  int error = 0;
  int flags;
  if (fstat(fd.get(), &status) != 0)
    error = errno;
  else if (S_ISDIR(status.st_mode))
    error = EISDIR;
  else if (!S_ISREG(status.st_mode))
    error = FILESYS_NOT_REGULAR;
  else if ((flags = fcntl(fd.get(), F_GETFL)) < 0 ||
           fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
    error = errno;
  if (error) {
    fd.reset();
    errno = error;
  }
  return fd;
}

// What the preparation of a text read has to do: whether it holds a CR (a
// CR LF pair to convert) or a NUL (an in-text tag to expand).
struct bytes_seen {
  bool cr = true;
  bool nul = true;
};

// Reads the SIZE bytes of a plain file into a new text with room for a NUL
// behind it, a piece at a time, each looked at while still in the cache:
// *SEEN tells whether the text holds a CR or a NUL, ENDS where its nodes
// end. Null when the file cannot be read or ends early; errno is then the
// system's error, or 0 for a file shorter than SIZE.
char *read_plain_file(const char *pathname, size_t size, bytes_seen *seen, node_ends &ends)
{
  unique_fd fd = open_regular_file(pathname);
  if (!fd)
    return nullptr;
  char *text = static_cast<char *>(xmalloc(size + 1));
  *seen = {false, false};
  for (size_t done = 0; done < size;) {
    size_t want = std::min(node_ends::piece_size, size - done);
    // Cleared right before the copy, the piece's pages are still in the
    // cache when it writes them.
    populate_pages(text + done, want);
    ssize_t got = read_full(fd.get(), text + done, want);
    if (got < 0 || static_cast<size_t>(got) < want) {
      int saved = got < 0 ? errno : 0;
      free(text);
      errno = saved;
      return nullptr;
    }
    seen->cr = seen->cr || memchr(text + done, '\r', want);
    seen->nul = seen->nul || memchr(text + done, '\0', want);
    ends.note(text + done, want);
    done += want;
  }
  return text;
}

// Trims TEXT to LENGTH bytes and a NUL behind them.
char *terminate_text(char *text, size_t length)
{
  text = static_cast<char *>(xrealloc(text, length + 1));
  text[length] = '\0';
  return text;
}

// Runs DECOMPRESSOR on the file PATHNAME and collects its output. A
// decompressor that cannot be started gives an empty text, like one that
// writes nothing.
char *run_decompressor(const char *decompressor, const char *pathname, size_t *length)
{
  unique_fd output, child_output;
  if (!make_pipe(output, child_output))
    return nullptr;
  unique_fd input = open_regular_file(pathname);
  if (!input)
    return nullptr;

  std::vector<std::string> words = command_words(decompressor);
  std::vector<const char *> argv;
  for (const std::string &word : words)
    argv.push_back(word.c_str());
  argv.push_back(nullptr);
  child_process child;
  if (!start_program(argv.data(), input.get(), child_output.get(), child)) {
    *length = 0;
    return static_cast<char *>(xmalloc(1));
  }
  // Only the child may hold the write end, or the output never ends.
  child_output.reset();
  input.reset();

  char *text = read_to_end(output.get(), length);
  int read_error = errno;
  // A child still writing when reading failed ends on the closed pipe.
  output.reset();
  child.wait();
  if (!text)
    errno = read_error;
  return text;
}

}  // namespace

const char *filesys_decompressor_for_file(const char *filename)
{
  const char *dot = strrchr(filename, '.');
  if (!dot || dot == filename)
    return nullptr;
  for (const COMPRESSION_ALIST *row = compress_suffixes; row->suffix; row++)
    if (strcmp(dot, row->suffix) == 0)
      return row->decompressor;
  return nullptr;
}

int compressed_filename_p(const char *filename)
{
  return filesys_decompressor_for_file(filename) != nullptr;
}

char *filesys_read_compressed(const char *pathname, size_t *filesize)
{
  filesys_error_number = 0;
  *filesize = 0;
  const char *decompressor = filesys_decompressor_for_file(pathname);
  if (!decompressor)
    return nullptr;

  if (kivo_windows_initialized_p)
    store_message("%s", (std::string(decompressor) + " < " + pathname + "...").c_str());
  size_t length = 0;
  char *text = run_decompressor(decompressor, pathname, &length);
  if (!text)
    filesys_error_number = errno;
  if (kivo_windows_initialized_p)
    store_unmessage();
  if (!text)
    return nullptr;
  *filesize = length;
  return terminate_text(text, length);
}

size_t convert_eols(char *text, size_t textlen)
{
  char *const end = text + textlen;
  char *in = static_cast<char *>(memchr(text, '\r', textlen));
  if (!in)
    return textlen;
  // Each turn starts at a CR and moves the bytes up to the next one.
  char *out = in;
  while (in < end) {
    if (in + 1 < end && in[1] == '\n')
      in++;
    char *next = static_cast<char *>(memchr(in + 1, '\r', end - in - 1));
    if (!next)
      next = end;
    memmove(out, in, next - in);
    out += next - in;
    in = next;
  }
  return static_cast<size_t>(out - text);
}

char *filesys_read_kivo_file(const char *pathname, size_t *filesize,
                             const struct stat *file_stat, int *is_compressed, node_ends *ends)
{
  filesys_error_number = 0;
  char *text;
  size_t length;
  bytes_seen seen;
  node_ends noted;
  if (compressed_filename_p(pathname)) {
    *is_compressed = 1;
    text = filesys_read_compressed(pathname, &length);
  } else {
    *is_compressed = 0;
    length = static_cast<size_t>(file_stat->st_size);
    text = read_plain_file(pathname, length, &seen, noted);
    if (!text)
      filesys_error_number = errno;
  }
  if (!text)
    return nullptr;

  // Either moves the bytes after the first it changes: the notes would lie.
  if (seen.cr)
    length = convert_eols(text, length);
  if (seen.nul)
    tags_expand(&text, &length);
  if (seen.cr || seen.nul)
    noted.clear();
  if (ends)
    *ends = std::move(noted);
  *filesize = length;
  return terminate_text(text, length);
}

void filesys_reset_errors()
{
  filesys_error_number = 0;
  free(errmsg_buf);
  errmsg_buf = nullptr;
  errmsg_buf_size = 0;
}

char *filesys_error_string(const char *filename, int error_num)
{
  if (error_num == 0)
    return nullptr;
  const char *reason = error_num == FILESYS_NOT_REGULAR ? _("Not a regular file") : strerror(error_num);
  size_t needed = strlen(filename) + strlen(reason);
  if (needed + 4 >= errmsg_buf_size) {
    errmsg_buf_size = needed + 6;
    errmsg_buf = static_cast<char *>(xrealloc(errmsg_buf, errmsg_buf_size));
  }
  snprintf(errmsg_buf, errmsg_buf_size, "%s: %s", filename, reason);
  return errmsg_buf;
}
