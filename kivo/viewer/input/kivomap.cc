// Key maps and binding sequences in them.
#include "kivomap.h"

#include <cstring>
#include <cwctype>
#include <string_view>


namespace {

constexpr int DO_LOWERCASE_VERSION = kivo_command_code("do-lowercase-version");
constexpr int ECHO_AREA_INSERT = kivo_command_code("echo-area-insert");
// Both codes index function_doc_array below, so one outside the table has to stop the build here.
static_assert(DO_LOWERCASE_VERSION < KIVO_COMMAND_COUNT && ECHO_AREA_INSERT < KIVO_COMMAND_COUNT);

// These two are bound to too many keys to list.
bool keeps_its_sequences(const KivoCommand *function)
{
  return function && function != &function_doc_array[DO_LOWERCASE_VERSION] &&
         function != &function_doc_array[ECHO_AREA_INSERT];
}

// Whether SEQUENCE, followed from ROOTMAP, ends at entry C of MAP.
bool sequence_reaches(Keymap rootmap, std::string_view sequence, Keymap map, int c)
{
  if (sequence.empty())
    return false;
  Keymap at = rootmap;
  for (size_t i = 0; i + 1 < sequence.size(); i++) {
    const KEYMAP_ENTRY &entry = at[static_cast<unsigned char>(sequence[i])];
    if (entry.type != KE_PREFIX)
      return false;
    at = entry.keymap;
  }
  // Both the map and the byte must match: the same key in another map is another entry. For a
  // two-key sequence the loop follows only the first key, and the second is compared with C.
  return at == map && static_cast<unsigned char>(sequence.back()) == c;
}

// The record of the sequence from ROOTMAP that leads to the command entry C
// of MAP, or null.
FUNCTION_KEYSEQ *find_function_keyseq(Keymap map, int c, Keymap rootmap)
{
  const KivoCommand *function = map[c].function;
  if (!function)
    return nullptr;
  // A record doesn't say which entry it belongs to, so each candidate is walked from the root.
  // This works only while the prefixes on its path are still linked.
  for (FUNCTION_KEYSEQ *record = function->keys; record; record = record->next)
    if (record->map == rootmap && sequence_reaches(rootmap, record->keyseq, map, c))
      return record;
  return nullptr;
}

void add_function_keyseq(KivoCommand *function, std::string_view keyseq, Keymap rootmap)
{
  if (!keeps_its_sequences(function))
    return;
  function->keys = new FUNCTION_KEYSEQ{function->keys, rootmap, std::string(keyseq)};
}

// Unlinks and frees RECORD, one of FUNCTION's.
void remove_function_keyseq(KivoCommand *function, const FUNCTION_KEYSEQ *record)
{
  // LINK is the pointer that leads to the record, so the first record is unlinked the same way as
  // a later one.
  for (FUNCTION_KEYSEQ **link = &function->keys; *link; link = &(*link)->next)
    if (*link == record) {
      *link = record->next;
      delete record;
      return;
    }
}

// Takes the sequence that leads to the command entry C of MAP off its
// command's list.
void forget_sequence_of_entry(Keymap map, int c, Keymap rootmap)
{
  if (const FUNCTION_KEYSEQ *record = find_function_keyseq(map, c, rootmap))
    remove_function_keyseq(map[c].function, record);
}

}  // namespace

Keymap keymap_make_keymap()
{
  Keymap map = new KEYMAP_ENTRY[KEYMAP_SIZE]();
  for (int c = 'A'; c <= 'Z'; c++) {
    map[c].function = &function_doc_array[DO_LOWERCASE_VERSION];
    // 'A' is 0x41 and its Meta form 0xC1.
    map[c | META_BIT].function = &function_doc_array[DO_LOWERCASE_VERSION];
  }
  return map;
}

int keymap_bind_keyseq(Keymap map, const char *keyseq, const KEYMAP_ENTRY *keyentry)
{
  if (!keyseq || !*keyseq)
    return 0;
  const size_t length = strlen(keyseq);
  Keymap at = map;
  for (size_t i = 0; i < length; i++) {
    // Unsigned, so that a Meta byte such as 0xE1 indexes entry 225 and not a negative one.
    const unsigned char key = keyseq[i];
    const bool last = i + 1 == length;
    KEYMAP_ENTRY &entry = at[key];
    if (entry.type == KE_COMMAND) {
      // Must come before the entry is overwritten, since the record is looked up through the
      // command still stored there.
      forget_sequence_of_entry(at, key, map);
      if (!last)
        entry = {KE_PREFIX, nullptr, keymap_make_keymap()};
    } else if (last) {
      // With C-x C-f and C-x k bound, binding C-x alone drops both. The entry is still a prefix
      // during the call, so their records can be found.
      keymap_discard_keymap(entry.keymap, map);
    }
    if (!last) {
      at = entry.keymap;
      continue;
    }
    // A null function adds no record, so an empty KEYENTRY unbinds the sequence.
    add_function_keyseq(keyentry->function, std::string_view(keyseq, length), map);
    entry = *keyentry;
  }
  return 1;
}

void keymap_discard_keymap(Keymap map, Keymap rootmap)
{
  if (!map)
    return;
  if (!rootmap)
    rootmap = map;
  for (int c = 0; c < KEYMAP_SIZE; c++) {
    KEYMAP_ENTRY &entry = map[c];
    if (entry.type == KE_COMMAND) {
      forget_sequence_of_entry(map, c, rootmap);
    } else {
      keymap_discard_keymap(entry.keymap, rootmap);
      // Later records are found by walking the maps: none may lead here.
      entry = {};
    }
  }
  // The parent's entry, or the variable holding a root, still points here; the caller must
  // overwrite it.
  delete[] map;
}

Keymap keymap_copy_keymap(Keymap map, Keymap rootmap, Keymap newroot)
{
  if (!rootmap)
    rootmap = map;
  Keymap copy = new KEYMAP_ENTRY[KEYMAP_SIZE]();
  // Set before any recursion, so that every level files its sequences under the top copy.
  if (!newroot)
    newroot = copy;
  for (int c = 0; c < KEYMAP_SIZE; c++) {
    const KEYMAP_ENTRY &entry = map[c];
    if (entry.type == KE_PREFIX) {
      copy[c] = {KE_PREFIX, nullptr, keymap_copy_keymap(entry.keymap, rootmap, newroot)};
      continue;
    }
    copy[c] = entry;
    if (const FUNCTION_KEYSEQ *record = find_function_keyseq(map, c, rootmap))
      add_function_keyseq(entry.function, record->keyseq, newroot);
  }
  return copy;
}

KivoCommand *keymap_character_command(Keymap map, wchar_t wc)
{
  // Without the null test, a null MAP would match before the root maps are built. A map below the
  // echo area's root doesn't match, so such a character after a prefix key is reported as unbound.
  if (map && map == echo_area_keymap && iswprint(static_cast<wint_t>(wc)))
    return &function_doc_array[ECHO_AREA_INSERT];
  return nullptr;
}
