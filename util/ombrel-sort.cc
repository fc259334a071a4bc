#include "ombrel-sort.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "diag.h"
#include "i18n.h"
#include "ombrel-keys.h"
#include "ombrel-read.h"
#include "ombrel-write.h"
#include "owned.h"

namespace ombrel {

int compare_full(char *const *line1, char *const *line2)
{
  return compare_general(*line1, *line2, *line1 - text_base, *line2 - text_base,
                         num_keyfields);
}

// A positional first key sends the pair to compare_full, which works out the file positions.
// Otherwise reverse flips the first key's result here, and ties go on to the keys from 1 up.
int compare_prepared(const keyed_line *line1, const keyed_line *line2)
{
  const keyfield *key = &keyfields[0];
  int result;
  if (key->positional)
    return compare_full(&line1->text, &line2->text);
  if (key->numeric)
    result = line1->key.number > line2->key.number   ? 1
             : line1->key.number < line2->key.number ? -1
                                                     : 0;
  else if (line1->prefix != line2->prefix)
    result = line1->prefix < line2->prefix ? -1 : 1;
  else
    result = compare_field(key, line1->key.text, line1->keylen, line2->key.text, line2->keylen);
  if (result)
    return key->reverse ? -result : result;
  return compare_keys(line1->text, line2->text, 1, num_keyfields);
}

namespace {

// Ten bits hold any collating value, so six bytes fit; a field used up
// counts 0 bytes, as in the full comparison.
constexpr int prefix_bytes = 6;
constexpr int prefix_bits = 10;

// The first byte lands in the highest place, bits 50 to 59, so comparing prefixes as integers
// compares the fields byte by byte. Equal prefixes settle nothing, as the fields may differ after
// the sixth byte.
unsigned long long collating_prefix(const char *field, long length)
{
  unsigned long long prefix = 0;
  for (int i = 0; i < prefix_bytes; i++) {
    int value = i < length ? char_order[static_cast<unsigned char>(field[i])] : 0;
    prefix = prefix << prefix_bits | value;
  }
  return prefix;
}

}  // namespace

bool sort_prepared(char **lines, long count)
{
  // Failing to get the records only costs speed, so the plain allocator.
  std::unique_ptr<keyed_line[], free_deleter> records(
    static_cast<keyed_line *>(malloc(std::max(count, 1L) * sizeof(keyed_line))));
  // At least one record is requested, since malloc(0) may return null and an empty file would then
  // look like a lack of memory.
  if (!records)
    return false;

  const keyfield *key = &keyfields[0];
  for (long i = 0; i < count; i++) {
    keyed_line &record = records[i];
    record.text = lines[i];
    const char *field = find_field(key, lines[i], &record.keylen);
    // A numeric key leaves prefix unset; compare_prepared does not read it then.
    if (key->numeric)
      record.key.number = find_value(field, record.keylen);
    else {
      record.key.text = field;
      record.prefix = collating_prefix(field, record.keylen);
    }
  }
  std::sort(records.get(), records.get() + count,
            [](const keyed_line &a, const keyed_line &b) { return compare_prepared(&a, &b) < 0; });
  for (long i = 0; i < count; i++)
    lines[i] = records[i].text;
  return true;
}

void sort_full(char **lines, long count)
{
  std::sort(lines, lines + count, [](char *a, char *b) { return compare_full(&a, &b) < 0; });
}

static void not_an_index_file(const char *infile)
{
  error(_("%s: not a quorvel index file"), infile);
}

void sort_in_core(const char *infile, int total, const char *outfile)
{
  long size;
  std::unique_ptr<char[]> data = read_input(infile, total, &size);
  if (!index_file_start(data.get(), size)) {
    not_an_index_file(infile);
    return;
  }

  init_char_order();
  text_base = data.get();
  // About one line per 50 bytes, so that the array rarely grows.
  nlines = total / 50 ? total / 50 : 2;
  // A 5000-byte file starts with 100 slots. Below 50 bytes the quotient is 0, so 2 is used:
  // parsefile needs a slot for the first line and grows by multiplying.
  linearray.assign(nlines, nullptr);
  char **end = parsefile(linearray.data(), data.get(), size);
  if (!end) {
    not_an_index_file(infile);
    return;
  }
  long count = end - linearray.data();
  if (!sort_prepared(linearray.data(), count))
    sort_full(linearray.data(), count);

  write_index_file(outfile, linearray.data(), count);
  std::vector<char *>().swap(linearray);
  // The text is freed on return, so the pointer into it is dropped.
  text_base = nullptr;
}

}  // namespace ombrel
