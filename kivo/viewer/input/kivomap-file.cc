// Reading the compiled key file and applying its sections. A bad file never
// stops the reader: it is reported and the built-in bindings stand.
#include "kivomap-file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "filesys.h"
#include "i18n.h"
#include "key.h"
#include "process.h"
#include "session-error.h"
#include "terminal.h"

const unsigned char *user_kivo_keys = nullptr;
unsigned user_kivo_keys_len = 0;
const unsigned char *user_ea_keys = nullptr;
unsigned user_ea_keys_len = 0;
const unsigned char *user_vars = nullptr;
unsigned user_vars_len = 0;
std::vector<VARIABLE_SETTING> user_variable_settings;

namespace {

// The whole file read; the sections point into it for the rest of the run.
std::vector<unsigned char> keyfile_contents;

constexpr size_t VERSION_LENGTH = sizeof SUITE_VERSION - 1;
constexpr size_t MAGIC_LENGTH = sizeof KEYFILE_HEAD_MAGIC;
static_assert(sizeof KEYFILE_TAIL_MAGIC == MAGIC_LENGTH);

// The file named by KIVOKEY, else $HOME/.kivo; empty when neither is set.
std::string keyfile_name()
{
  if (const char *name = getenv("KIVOKEY"))
    return name;
  if (const char *home = getenv("HOME"))
    return std::string(home) + "/.kivo";
  return {};
}

// The size of the open file: its end, found without moving from where it
// is; 0 when seeking fails.
unsigned long filesize(int f)
{
  off_t here = lseek(f, 0, SEEK_CUR);
  off_t end = here < 0 ? -1 : lseek(f, 0, SEEK_END);
  if (end < 0 || lseek(f, here, SEEK_SET) < 0)
    return 0;
  return static_cast<unsigned long>(end);
}

// Reads a section length at *SP and steps past it; -1 when a byte is out of
// range.
int getint(const unsigned char **sp)
{
  int length = keyfile_length_decode((*sp)[0], (*sp)[1]);
  *sp += 2;
  return length;
}

// Checks the magic and the version of the file read and keeps its sections.
int record_sections(const char *filename, std::vector<unsigned char> contents)
{
  const size_t size = contents.size();
  const unsigned char *file = contents.data();
  if (memcmp(file, KEYFILE_HEAD_MAGIC, MAGIC_LENGTH) != 0 ||
      memcmp(file + size - MAGIC_LENGTH, KEYFILE_TAIL_MAGIC, MAGIC_LENGTH) != 0) {
    kivo_error(_("Invalid kivokey file `%s' (bad magic numbers) -- run kivokey to update it"),
               filename);
    return 0;
  }
  if (size < MAGIC_LENGTH + VERSION_LENGTH + 1 + MAGIC_LENGTH ||
      memcmp(file + MAGIC_LENGTH, SUITE_VERSION, VERSION_LENGTH + 1) != 0) {
    kivo_error(_("Your kivokey file `%s' is out of date -- run kivokey to update it"),
               filename);
    return 0;
  }

  keyfile_contents = std::move(contents);
  const unsigned char *const trailer = keyfile_contents.data() + size - MAGIC_LENGTH;
  const unsigned char *at = keyfile_contents.data() + MAGIC_LENGTH + VERSION_LENGTH + 1;
  while (at < trailer) {
    const unsigned char code = *at++;
    // The code byte lies before the trailer, so both length bytes lie
    // within the file; a section may not reach into the trailer.
    const int length = getint(&at);
    if (length < 0 || length > trailer - at) {
      kivo_error(_("Invalid kivokey file `%s' (bad section length) -- run kivokey to update it"),
                 filename);
      return 0;
    }
    switch (code) {
      case KEYFILE_SECT_KIVO:
        user_kivo_keys = at;
        user_kivo_keys_len = length;
        break;
      case KEYFILE_SECT_EA:
        user_ea_keys = at;
        user_ea_keys_len = length;
        break;
      case KEYFILE_SECT_VAR:
        user_vars = at;
        user_vars_len = length;
        break;
      default:
        kivo_error(_("Invalid kivokey file `%s' (bad section code) -- run kivokey to update it"),
                   filename);
        return 0;
    }
    at += length;
  }
  return 1;
}

}  // namespace

int fetch_user_maps()
{
  kivomap_reset_key_file();
  const std::string filename = keyfile_name();
  if (filename.empty())
    return 0;

  unique_fd fd(open(filename.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) {
    if (errno != ENOENT)
      kivo_error("%s", filesys_error_string(filename.c_str(), errno));
    return 0;
  }
  const unsigned long size = filesize(fd.get());
  if (size < KEYFILE_SIZE_MIN) {
    kivo_error(_("Ignoring invalid kivokey file `%s' - too small"), filename.c_str());
    return 0;
  }
  if (size > KEYFILE_SIZE_MAX) {
    kivo_error(_("Ignoring invalid kivokey file `%s' - too big"), filename.c_str());
    return 0;
  }

  std::vector<unsigned char> contents(size);
  const ssize_t got = read(fd.get(), contents.data(), size);
  fd.reset();
  if (got < 0 || static_cast<unsigned long>(got) != size) {
    kivo_error(_("Error reading kivokey file `%s' - short read"), filename.c_str());
    return 0;
  }
  return record_sections(filename.c_str(), std::move(contents));
}

int section_to_keymaps(Keymap map, const unsigned char *table, unsigned len)
{
  const int stop = len > 0 ? table[0] : 0;
  enum { getseq, gotseq, getaction } state = getseq;
  unsigned seq_start = 0, seq_length = 0;
  std::string keys;
  for (unsigned i = 1; i < len; i++) {
    switch (state) {
      case getseq:
        if (table[i]) {
          seq_start = i;
          state = gotseq;
        }
        break;
      case gotseq:
        if (!table[i]) {
          seq_length = i - seq_start;
          state = getaction;
        }
        break;
      case getaction:
        if (decode_keys(table + seq_start, seq_length, keys, KEYSEQ_DECODED_MAX)) {
          const KEYMAP_ENTRY entry{KE_COMMAND, command_of_action(table[i])};
          keymap_bind_keyseq(map, keys.c_str(), &entry);
        }
        state = getseq;
        break;
    }
  }
  if (state != getseq)
    kivo_error("%s", _("Bad data in kivokey file -- some key bindings ignored"));
  return stop == 0;
}

void section_to_vars(const unsigned char *table, unsigned len)
{
  enum { getvar, gotvar, gotval } state = getvar;
  VARIABLE_SETTING setting;
  for (unsigned i = 0; i < len; i++) {
    const char byte = static_cast<char>(table[i]);
    switch (state) {
      case getvar:
        if (byte) {
          setting.name.assign(1, byte);
          state = gotvar;
        }
        break;
      case gotvar:
        if (byte) {
          setting.name += byte;
        } else {
          setting.value.clear();
          state = gotval;
        }
        break;
      case gotval:
        if (byte) {
          setting.value += byte;
        } else {
          user_variable_settings.push_back(setting);
          state = getvar;
        }
        break;
    }
  }
  if (state != getvar)
    kivo_error("%s", _("Bad data in kivokey file -- some var settings ignored"));
}

int decode_keys(const unsigned char *src, unsigned slen, std::string &dst, unsigned dlen)
{
  dst.clear();
  auto put = [&](unsigned char byte) {
    if (dst.size() < dlen)
      dst += static_cast<char>(byte);
  };
  for (unsigned i = 0; i < slen;) {
    const unsigned char byte = src[i];
    if ((byte & ~META_BIT) != KEYSEQ_TERMKEY) {
      put(byte);
      i++;
      continue;
    }
    // A marker alone at the end, or with a code that names no terminal key,
    // is the key C-k itself.
    const bool has_code = i + 1 < slen;
    const int code = has_code ? src[i + 1] : 0;
    static const char c_k[] = {KEYSEQ_TERMKEY, 0};
    const bool terminal_key = code >= TERMKEY_RIGHT && code <= TERMKEY_INSERT;
    const char *string = terminal_key ? terminal_key_string(code) : c_k;
    if (!string)
      return 0;
    for (const char *s = string; *s; s++)
      put(static_cast<unsigned char>(*s) | (byte & META_BIT));
    i += has_code ? 2 : 1;
  }
  return 1;
}

void kivomap_reset_key_file()
{
  keyfile_contents.clear();
  keyfile_contents.shrink_to_fit();
  user_kivo_keys = user_ea_keys = user_vars = nullptr;
  user_kivo_keys_len = user_ea_keys_len = user_vars_len = 0;
  user_variable_settings.clear();
}
