#include "readfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "diag.h"
#include "dirfile-lock.h"
#include "i18n.h"
#include "pfatal.h"

namespace {

// The suffixes of compressed files, each with the program that writes them.
struct compression_suffix {
  const char *suffix;
  const char *program;
};
constexpr compression_suffix compression_suffixes[] = {
    {".gz", "gzip"}, {".xz", "xz"}, {".bz2", "bzip2"}, {".lz", "lzip"}, {".lzma", "lzma"},
};
constexpr const char *format_suffixes[] = {".kivo", ".kiv"};

// Whether NAME ends with SUFFIX and has something before it.
bool has_suffix(std::string_view name, std::string_view suffix)
{
  return name.size() > suffix.size() && name.ends_with(suffix);
}

// Tries again when a signal interrupts the call; other failures return a negative descriptor with
// errno set.
int open_for_reading(const std::string &name)
{
  int fd;
  do
    fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// Opens FILENAME or the first compressed variant of it that exists, calling
// CREATE_CALLBACK when none does; *OPENED_FILENAME gets the name opened.
// Never returns on failure.
unique_fd open_first_variant(const char *filename, create_hook create_callback,
                             std::string *opened_filename)
{
  *opened_filename = filename;
  int fd = open_for_reading(*opened_filename);
  // The reason given is the plain name's, not that of the last variant tried.
  int plain_errno = errno;
  for (const compression_suffix &compressed : compression_suffixes) {
    if (fd >= 0)
      break;
    *opened_filename = std::string(filename) + compressed.suffix;
    fd = open_for_reading(*opened_filename);
  }
  if (fd < 0) {
    *opened_filename = filename;
    errno = plain_errno;
    if (create_callback) {
      create_callback(filename);
      fd = open_for_reading(*opened_filename);
    }
    if (fd < 0)
      pfatal_with_name(filename);
  }
  return unique_fd(fd);
}

// Removes SUFFIX from NAME when NAME ends with it, leaving at least one
// character; whether it did.
bool strip_suffix(std::string &name, std::string_view suffix)
{
  if (!has_suffix(name, suffix))
    return false;
  name.resize(name.size() - suffix.size());
  return true;
}

}  // namespace

const char *compression_program_for(const unsigned char *head)
{
  // head must hold 13 bytes, as the longest patterns reach that far (offset 9 plus 4, offset 5
  // plus 8). memcmp is needed because some patterns contain zero bytes.
  for (const decompressor &d : decompressors)
    if (memcmp(head + d.offset, d.magic, d.length) == 0)
      return d.program;
  return nullptr;
}

opened_input open_possibly_compressed_file(const char *filename, create_hook create_callback,
                                           std::string *opened_filename,
                                           const char **compression_program, unique_fd *lock)
{
  std::string local_name;
  const char *local_program;
  if (!opened_filename)
    opened_filename = &local_name;
  if (!compression_program)
    compression_program = &local_program;

  unique_fd file;
  // Every attempt opens by name again, so the descriptor kept is the one that was locked. Without
  // lock the body runs once.
  do {
    file.reset();
    file = open_first_variant(filename, create_callback, opened_filename);
  } while (lock && lock_dir_file(file.get(), opened_filename->c_str()) != lock_status::locked);
  const int fd = file.get();
  // The duplicate shares its file offset with fd, so reading through it would disturb the read
  // below.
  if (lock) {
    // A descriptor of its own, since this one goes to the decompressor.
    *lock = unique_fd(fcntl(fd, F_DUPFD_CLOEXEC, 0));
    if (!*lock)
      pfatal_with_name(opened_filename->c_str());
  }

  opened_input input;
  input.data = std::move(file);
  const char *name = opened_filename->c_str();

  unsigned char head[magic_check_bytes];
  ssize_t got = read_full(fd, head, sizeof head);
  if (got < 0)
    pfatal_with_name(name);
  // Anything shorter than 13 bytes counts as empty, because the patterns could not be compared.
  if (static_cast<size_t>(got) < sizeof head)
    fatal(_("%s: empty file"), name);
  // A child process shares this offset, so without the rewind the decompressor would miss the
  // first 13 bytes. The input must be seekable; a pipe fails here.
  if (lseek(fd, 0, SEEK_SET) < 0)
    pfatal_with_name(name);

  *compression_program = compression_program_for(head);
  if (!*compression_program)
    return input;

  // The reader sees the end of the data only when no write end is open. Ours, to_us, must not
  // outlive this function, or read_all would wait forever.
  unique_fd from_program, to_us;
  const char *const argv[] = {*compression_program, "-cd", nullptr};
  if (!make_pipe(from_program, to_us)
      || !start_program(argv, fd, to_us.get(), input.decompressor)) {
    std::string command = std::string(*compression_program) + " -cd <" + name;
    pfatal_with_name(command.c_str());
  }
  // Replaces the file as the source; until here input.data owned the descriptor that fd names,
  // which the child needed as its input.
  input.data = std::move(from_program);
  input.is_pipe = 1;
  return input;
}

std::string readfile(const char *filename, create_hook create_callback,
                     std::string *opened_filename, const char **compression_program,
                     unique_fd *lock)
{
  // Both values are used in the messages below, so locals stand in when the caller passes null.
  std::string local_name;
  const char *local_program;
  if (!opened_filename)
    opened_filename = &local_name;
  if (!compression_program)
    compression_program = &local_program;

  opened_input input =
      open_possibly_compressed_file(filename, create_callback, opened_filename, compression_program,
                                    lock);

  std::string data;
  if (!read_all(input.data.get(), data))
    pfatal_with_name(opened_filename->c_str());

  // Closed before the wait, so that a child still writing gets an error instead of blocking on a
  // full pipe.
  input.data.reset();
  if (input.is_pipe && !input.decompressor.wait())
    fatal(_("%s: %s -cd failed; the data read is incomplete"), opened_filename->c_str(),
          *compression_program);
  return data;
}

std::vector<line_data> findlines(const char *data, size_t size, int *nlines)
{
  std::vector<line_data> lines;
  lines.reserve(512);
  const char *end = data + size;
  // A final newline ends the last line and starts no new one: "a\nb" and "a\nb\n" both give two
  // lines. Empty data gives a count of 0 and just the end record.
  for (const char *start = data; start < end;) {
    const char *newline = static_cast<const char *>(memchr(start, '\n', end - start));
    const char *line_end = newline ? newline : end;
    line_data line;
    line.start = start;
    line.size = static_cast<int>(line_end - start);
    lines.push_back(std::move(line));
    start = newline ? newline + 1 : end;
  }
  *nlines = static_cast<int>(lines.size());
  lines.emplace_back();
  return lines;
}

std::string strip_kivo_suffix(const char *filename)
{
  std::string name = filename;
  for (const compression_suffix &compressed : compression_suffixes)
    if (strip_suffix(name, compressed.suffix))
      break;
  for (const char *suffix : format_suffixes)
    if (strip_suffix(name, suffix))
      break;
  return name;
}

const char *compression_program_for_name(const char *filename)
{
  for (const compression_suffix &compressed : compression_suffixes)
    if (has_suffix(filename, compressed.suffix))
      return compressed.program;
  return nullptr;
}
