// Fuzz target: install-kivo's plan of a run over a dir file and a document,
// merging the document's entries, then deleting them. The input is
// the dir file, a NUL byte, the document, and optionally a NUL byte and one
// byte whose bits set --keep-old, --add-once, --append-new-sections and
// --no-indent.
#include <string>
#include <string_view>
#include <vector>

#include "fuzz-target.h"
#include "options.h"
#include "output.h"
#include "plan.h"
#include "readfile.h"
#include "settings.h"

namespace {

constexpr char document_name[] = "foo";

// The settings of one run: the defaults, and the options of the bits.
void set_options(unsigned char bits)
{
  reset_settings();
  keep_old_flag = (bits & 1) != 0;
  add_entries_into_all_matching_sections = (bits & 2) == 0;
  order_new_sections_alphabetically_flag = (bits & 4) == 0;
  indent_flag = (bits & 8) == 0;
}

// Whether every entry block of the document is opened and closed once:
// otherwise the entry scan ends the program, which is no fault to find.
bool entry_blocks_balanced(const std::vector<line_data> &lines, int nlines)
{
  bool open = false;
  for (int i = 0; i < nlines; i++) {
    std::string_view line(lines[i].start, static_cast<size_t>(lines[i].size));
    if (line == "START-KIVO-DIR-ENTRY") {
      if (open)
        return false;
      open = true;
    } else if (line == "END-KIVO-DIR-ENTRY") {
      if (!open)
        return false;
      open = false;
    }
  }
  return !open;
}

// One run over the two texts, as the program plans it, and the dir file it
// would write.
void plan_and_write(std::string_view dir, std::string_view document, int delete_flag)
{
  install_options options;
  options.infile = document_name;
  options.delete_flag = delete_flag;
  options.quiet_flag = 1;
  dir_update update;
  update.dir_data = dir;
  update.opened_dirfilename = "dir";
  if (decide_dir_update(options, document, update) == plan_result::write)
    dirfile_contents(update.dir_nlines, update.dir_lines.data(), update.entries);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  std::string_view input(reinterpret_cast<const char *>(data), size);
  size_t split = input.find('\0');
  if (split == std::string_view::npos)
    return 0;
  std::string_view dir = input.substr(0, split);
  std::string_view document = input.substr(split + 1);
  size_t options = document.find('\0');
  unsigned char bits = 0;
  if (options != std::string_view::npos) {
    if (options + 1 < document.size())
      bits = static_cast<unsigned char>(document[options + 1]);
    document = document.substr(0, options);
  }
  set_options(bits);
  int nlines = 0;
  std::vector<line_data> lines = findlines(document.data(), document.size(), &nlines);
  if (entry_blocks_balanced(lines, nlines)) {
    plan_and_write(dir, document, 0);
    plan_and_write(dir, document, 1);
  } else {
    plan_and_write(dir, "", 1);
  }
  return 0;
}
