// Fuzz target: the compiled key file as start-up reads it, bound over the
// built-in tables. Whatever the bytes, every sequence a command lists must
// lead back to that command, and discarding the maps must leave no list
// behind.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz-target.h"
#include "keymap-probe.h"
#include "kivomap.h"
#include "terminal.h"

namespace {

std::string key_file_path;

// A terminal with every special key but Insert, so that both a key string
// and a missing key are met.
char right[] = "\033[C", left[] = "\033[D", up[] = "\033[A", down[] = "\033[B";
char page_up[] = "\033[5~", page_down[] = "\033[6~", home[] = "\033[1~", end[] = "\033[4~";
char delete_key[] = "\033[3~";

void check_sequences_lead_to_their_commands()
{
  for (KivoCommand &row : function_doc_array)
    for (const FUNCTION_KEYSEQ *record = row.keys; record; record = record->next) {
      const KEYMAP_ENTRY *entry = probe::entry(record->map, record->keyseq);
      if (!entry || entry->type != KE_COMMAND || entry->function != &row)
        abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
  char name[] = "/tmp/kivo-keyfile-fuzz-XXXXXX";
  int fd = mkstemp(name);
  if (fd < 0)
    abort();
  close(fd);
  key_file_path = name;
  atexit([] { unlink(key_file_path.c_str()); });
  setenv("KIVOKEY", name, 1);
  term_kr = right, term_kl = left, term_ku = up, term_kd = down;
  term_kP = page_up, term_kN = page_down, term_kh = home, term_ke = end, term_kx = delete_key;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  int fd = open(key_file_path.c_str(), O_WRONLY | O_TRUNC);
  if (fd < 0 || write(fd, data, size) != static_cast<ssize_t>(size))
    abort();
  close(fd);

  initialize_kivo_keymaps(OLVEX_LIKE_KEYS);
  check_sequences_lead_to_their_commands();
  kivomap_reset_keymaps();
  if (!probe::no_sequences_recorded())
    abort();
  return 0;
}
