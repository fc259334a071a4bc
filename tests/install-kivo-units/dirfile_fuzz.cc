// Fuzz target: install-kivo's reading of a dir file and a document and its
// merging of the document's entries, then the deletion of them. The input is
// the dir file, a NUL byte, the document, and optionally a NUL byte and one
// byte whose bits set --keep-old, --add-once, --append-new-sections and
// --no-indent.
#include <string>
#include <string_view>
#include <vector>

#include "dirfile.h"
#include "entries.h"
#include "fuzz-target.h"
#include "layout.h"
#include "output.h"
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

void add_entries(std::string_view dir, std::string_view document)
{
  int dir_nlines = 0;
  std::vector<line_data> dir_lines = findlines(dir.data(), dir.size(), &dir_nlines);
  node_list nodes = parse_dir_file(dir_lines.data(), dir_nlines);

  int nlines = 0;
  std::vector<line_data> lines = findlines(document.data(), document.size(), &nlines);
  if (!entry_blocks_balanced(lines, nlines))
    return;
  section_list sections;
  entry_list entries;
  parse_input(lines.data(), nlines, sections, entries);
  add_missing_basenames(entries, document_name);
  if (indent_flag)
    reformat_new_entries(entries, -1, -1, -1);
  if (!sections)
    push_section(sections, "Miscellaneous", 1);
  merge_entries(dir_lines.data(), nodes, sections, entries);
  add_new_sections(dir_lines.data(), nodes, sections);
  dirfile_contents(dir_nlines, dir_lines.data(), entries);
}

void delete_entries(std::string_view dir)
{
  int dir_nlines = 0;
  std::vector<line_data> dir_lines = findlines(dir.data(), dir.size(), &dir_nlines);
  node_list nodes = parse_dir_file(dir_lines.data(), dir_nlines);
  if (mark_entry_for_deletion(dir_lines.data(), dir_nlines, document_name) && !keep_old_flag)
    remove_empty_sections(dir_lines.data(), nodes);
  dirfile_contents(dir_nlines, dir_lines.data(), entry_list());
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
  add_entries(dir, document);
  delete_entries(dir);
  return 0;
}
