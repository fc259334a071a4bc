/*
 * Builds the lists of requested sections and new entries, from option texts and from the marker
 * lines of a document. Both lists grow at the head, so the head is the latest addition, which is
 * what add_option_description completes. An entry refers to its sections as a stretch of the
 * shared section list, so the entries must not outlive that list. Option entries get no stretch
 * here; parse_input sets one for those it makes.
 */
#include "entries.h"

#include "diag.h"
#include "i18n.h"

namespace {

constexpr std::string_view section_marker = "KIVO-DIR-SECTION ";
constexpr std::string_view start_marker = "START-KIVO-DIR-ENTRY";
constexpr std::string_view end_marker = "END-KIVO-DIR-ENTRY";

std::string_view text_of(const line_data &line)
{
  return std::string_view(line.start, static_cast<size_t>(line.size));
}

spec_entry *push_entry(entry_list &entries)
{
  auto entry = std::make_unique<spec_entry>();
  entry->next = std::move(entries);
  entries = std::move(entry);
  return entries.get();
}

}  // namespace

spec_section *push_section(section_list &list, std::string_view name, int missing)
{
  auto section = std::make_unique<spec_section>();
  section->name = name;
  section->missing = missing;
  section->next = std::move(list);
  list = std::move(section);
  return list.get();
}

bool entry_in_section(const spec_entry &entry, std::string_view name)
{
  // The tail is the first section outside the entry's stretch, so it is tested before its name is
  // looked at.
  for (const spec_section *s = entry.entry_sections; s && s != entry.entry_sections_tail;
       s = s->next.get())
    if (s->name == name)
      return true;
  return false;
}

void add_option_entry(entry_list &entries, int *count, std::string_view text)
{
  spec_entry *entry = push_entry(entries);
  entry->text = text;
  if (text.empty() || text.back() != '\n')
    entry->text += '\n';
  ++*count;
}

void add_option_name(entry_list &entries, int *count, std::string_view text)
{
  spec_entry *entry = push_entry(entries);
  // A text without a leading '*' is a bare name: "foo" becomes "* foo: (). " with the file part
  // still to be filled in. Otherwise the text is taken as the item's own beginning.
  if (!text.starts_with('*')) {
    entry->text = "* " + std::string(text) + ": (). ";
    entry->missing_basename = 1;
  } else {
    entry->text = std::string(text) + " ";
  }
  entry->missing_description = 1;
  ++*count;
}

void add_option_description(entry_list &entries, int *count, std::string_view text)
{
  spec_entry *entry = entries.get();
  if (!entry) {
    entry = push_entry(entries);
    entry->missing_name = 1;
    entry->missing_basename = 1;
    ++*count;
  }
  entry->missing_description = 0;
  std::string old = entry->text;
  size_t last_newline = old.rfind('\n');
  // Cuts the entry at its last newline so the description continues that line: "* foo: (). " with
  // "A tool" becomes "* foo: (). A tool" and a newline. A further description is joined on
  // directly, with no blank between.
  if (last_newline != std::string::npos)
    old.resize(last_newline);
  // A blank leads a nameless entry, so that the name put before it later
  // ends in ". ", as splitting expects.
  entry->text = (entry->text.empty() ? std::string(" ") : old) + std::string(text);
  if (!text.ends_with('\n'))
    entry->text += '\n';
}

int parse_input(const line_data *lines, int nlines, section_list &sections, entry_list &entries)
{
  // Sections requested beforehand win: the document's section lines are then ignored, and each
  // entry gets the whole existing list.
  bool ignore_sections = sections != nullptr;
  spec_section *head = sections.get();
  spec_section *tail = nullptr;
  bool reset_tail = false;
  int entry_start = -1;  // first line of the open entry; -1 when none is open
  int count = 0;

  for (int i = 0; i < nlines; i++) {
    std::string_view line = text_of(lines[i]);
    if (!ignore_sections && line.starts_with(section_marker)) {
      // The first section line after an entry block opens a new group, and the old head becomes
      // its tail. With sections A and B, a block, then section C and a block, the first entries
      // belong to B and A, the later ones to C alone.
      if (reset_tail) {
        tail = sections.get();
        reset_tail = false;
      }
      head = push_section(sections, line.substr(section_marker.size()), 1);
    } else if (line == start_marker) {
      if (!sections)
        head = push_section(sections, "Miscellaneous", 1);
      reset_tail = true;
      if (entry_start >= 0)
        fatal(_("START-KIVO-DIR-ENTRY without matching END-KIVO-DIR-ENTRY"));
      entry_start = i + 1;
    } else if (entry_start >= 0) {
      bool is_end = line == end_marker;
      if (is_end || (line.starts_with("* ") && i != entry_start)) {
        const char *from = lines[entry_start].start;
        // The length is a pointer difference, so the line records must point into one buffer, in
        // order.
        size_t length = static_cast<size_t>(lines[i].start - from);
        if (length > 0) {
          spec_entry *entry = push_entry(entries);
          entry->text.assign(from, length);
          entry->entry_sections = head;
          entry->entry_sections_tail = tail;
          count++;
        }
        entry_start = is_end ? -1 : i;
      }
    } else if (line == end_marker) {
      fatal(_("END-KIVO-DIR-ENTRY without matching START-KIVO-DIR-ENTRY"));
    }
  }
  if (entry_start >= 0)
    fatal(_("START-KIVO-DIR-ENTRY without matching END-KIVO-DIR-ENTRY"));
  return count;
}
