// Fuzz target: ombrel's reading, sorting and writing of one raw index file.
// Sorting through prepared records and with the full comparison must give
// the same lines, each in order by the full comparison.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "fuzz-target.h"
#include "ombrel-keys.h"
#include "ombrel-read.h"
#include "ombrel-sort.h"
#include "ombrel-write.h"

using namespace ombrel;

namespace {

std::string_view line_of(const char *start)
{
  return {start, strcspn(start, "\n")};
}

void check_same_order(const std::vector<char *> &prepared, const std::vector<char *> &full)
{
  for (size_t i = 0; i < full.size(); i++) {
    if (line_of(prepared[i]) != line_of(full[i]))
      abort();
    if (i > 0 && compare_full(&full[i - 1], &full[i]) > 0)
      abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  // The file's bytes with room for the NUL the parse puts after them.
  auto text = std::make_unique<char[]>(size + 1);
  memcpy(text.get(), data, size);
  const long length = static_cast<long>(size);
  if (!index_file_start(text.get(), length))
    return 0;

  // Set as for each input file of a run.
  reset_read_state();
  init_char_order();
  text_base = text.get();
  nlines = length / 50 ? length / 50 : 2;
  linearray.assign(nlines, nullptr);
  char **end = parsefile(linearray.data(), text.get(), length);
  if (end) {
    std::vector<char *> prepared(linearray.data(), end);
    std::vector<char *> full = prepared;
    if (sort_prepared(prepared.data(), static_cast<long>(prepared.size()))) {
      sort_full(full.data(), static_cast<long>(full.size()));
      check_same_order(prepared, full);
    }
    FILE *out = fopen("/dev/null", "w");
    if (!out)
      abort();
    writelines(prepared.data(), static_cast<long>(prepared.size()), out);
    fclose(out);
  }
  reset_read_state();
  text_base = nullptr;
  return 0;
}
