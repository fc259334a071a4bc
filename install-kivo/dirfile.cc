/*
 * Turns the line records of a dir file into nodes and menu sections, then notes changes on those
 * records: additions are queued before a line, removals are a flag on it. Line indexes therefore
 * stay valid while changes pile up. When inserting, merge_entries has to run before
 * add_new_sections, which reads the missing flags and section ends it updates. When deleting,
 * remove_empty_sections relies on the flags that mark_entry_for_deletion has set. Ends of nodes
 * and sections are exclusive indexes.
 */
#include "dirfile.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "mbstring.h"
#include "settings.h"

namespace {

// Suffixes that may follow a document's name inside an item, tried in order.
constexpr const char *suffixes[] = {"", ".kivo.gz", ".kivo", ".kiv", ".gz"};

std::string_view text_of(const line_data &line)
{
  return std::string_view(line.start, static_cast<size_t>(line.size));
}

bool is_item_line(const line_data &line)
{
  return line.size > 0 && line.start[0] == '*';
}

// The name after the last "Node:" of a header line.
void find_node_name(std::string_view header, node &n)
{
  constexpr std::string_view label = "Node:";
  // Each label found overwrites the name, so the last one wins. In "File: dir, Node: Top, This"
  // the name runs from the first non-blank after the label to the comma, giving "Top".
  for (size_t at = header.find(label); at != std::string_view::npos;
       at = header.find(label, at)) {
    at += label.size();
    size_t from = header.find_first_not_of(" \t", at);
    if (from == std::string_view::npos)
      from = header.size();
    size_t to = header.find_first_of(",\t\n", from);
    if (to == std::string_view::npos)
      to = header.size();
    n.name = header.substr(from, to - from);
  }
}

// START_LINE is the index after the title, so the title itself is at start_line - 1. That index
// closes the section before it, and last_section makes appending in file order possible without
// walking the list.
void append_section(node &n, std::string_view title, int start_line)
{
  auto section = std::make_unique<menu_section>();
  section->name = title;
  section->start_line = start_line;
  menu_section *added = section.get();
  if (n.last_section) {
    n.last_section->end_line = start_line - 1;
    n.last_section->next = std::move(section);
  } else {
    n.sections = std::move(section);
  }
  n.last_section = added;
}

void end_node(node *n, int line)
{
  if (!n)
    return;
  n->end_line = line;
  if (n->last_section)
    n->last_section->end_line = line;
}

// Does not stop at the first match: a section requested twice must have both records cleared, or
// add_new_sections would create it again.
bool requested(const section_list &sections, std::string_view name)
{
  bool found = false;
  for (spec_section *s = sections.get(); s; s = s->next.get())
    if (s->name == name) {
      s->missing = 0;
      found = true;
    }
  return found;
}

// Places ENTRY in SECTION: before the first item it sorts before, replacing
// (or, with keep_old_flag, keeping and giving way to) an item of its name.
void place_entry(line_data *lines, const menu_section &section, spec_entry *entry)
{
  const char *text = entry->text.data();
  int length = static_cast<int>(entry->text.size());
  // Stays at the end of the section when no item sorts after the entry.
  int add_at = section.end_line;
  // Runs upward, so the last assignment to add_at belongs to the topmost item that sorts after the
  // entry. The lowest index is the title's, which is skipped unless it starts with '*'.
  for (int i = section.end_line - 1; i >= section.start_line - 1; i--) {
    line_data &line = lines[i];
    if (!is_item_line(line))
      continue;
    if (!line.delete_ && menu_line_equal(text, length, line.start, line.size)) {
      if (keep_old_flag)
        return;
      line.delete_ = 1;
      // The replaced item takes its continuation lines with it, up to the next item or the end of
      // the section.
      for (int j = i + 1; j < section.end_line && !is_item_line(lines[j]); j++)
        lines[j].delete_ = 1;
    }
    if (menu_line_lessp(text, length, line.start, line.size))
      add_at = i;
  }
  insert_entry_here(entry, add_at, lines);
}

const node *top_node(const node_list &nodes)
{
  const node *top = nullptr;  // the list runs backwards, so the last match is the first node
  for (const node *n = nodes.get(); n; n = n->next.get())
    if (n->name == "Top")
      top = n;
  return top;
}

// The line a new section named NAME goes before in the Top node.
int new_section_place(const node &top, const std::string &name)
{
  // Without alphabetical order the section goes to the end of the node.
  if (!order_new_sections_alphabetically_flag)
    return top.end_line;
  const menu_section *previous = nullptr;
  for (const menu_section *s = top.sections.get(); s; s = s->next.get()) {
    if (mbscasecmp(name.c_str(), s->name.c_str()) < 0) {
      if (previous)
        return previous->end_line;
      // Above the line before the first title, unless that line opens the
      // menu: a section there would stand outside it.
      int above = s->start_line - 2;
      return above >= top.menu_start ? above : s->start_line - 1;
    }
    previous = s;
  }
  return top.end_line;
}

std::string_view entry_name(const std::string &text)
{
  size_t colon = text.find(':');
  return colon == std::string::npos ? std::string_view(text) : std::string_view(text).substr(0, colon);
}

}  // namespace

node_list parse_dir_file(const line_data *lines, int nlines)
{
  node_list nodes;
  bool node_header_flag = false;
  for (int i = 0; i < nlines; i++) {
    std::string_view line = text_of(lines[i]);
    // The header is the line after the separator, so it is read one round after its node was made,
    // while that node is still the head.
    if (node_header_flag) {
      find_node_name(line, *nodes);
      node_header_flag = false;
    }
    if (line.starts_with('\x1f')) {
      end_node(nodes.get(), i);
      auto n = std::make_unique<node>();
      n->start_line = i;
      n->next = std::move(nodes);
      nodes = std::move(n);
      node_header_flag = true;
    }
    // Lines before the first separator belong to no node.
    if (!nodes)
      continue;
    if (line.starts_with("* Menu:"))
      nodes->menu_start = i + 1;
    // Within a menu, a non-empty line that is neither an item nor indented is a title. A separator
    // or header line cannot pass here, because its fresh node has no menu_start yet.
    if (nodes->menu_start >= 0 && !line.empty() && line[0] != '*' && line[0] != ' '
        && line[0] != '\t')
      append_section(*nodes, line, i + 1);
  }
  end_node(nodes.get(), nlines);
  return nodes;
}

// Orders by bytes, except that a ':' sorts before anything else, so a shorter name comes first: "*
// Ab: x" is less than "* Abc: y" because ':' meets 'c' at index 4. Lines equal over the shorter
// length are not less.
int menu_line_lessp(const char *line1, int len1, const char *line2, int len2)
{
  int minlen = std::min(len1, len2);
  for (int i = 0; i < minlen; i++) {
    // The fixed signedness makes bytes above 127 sort before ASCII whatever the platform's plain
    // char is.
    signed char c1 = static_cast<signed char>(line1[i]);
    signed char c2 = static_cast<signed char>(line2[i]);
    if (c1 == ':' && c2 != ':')
      return 1;
    if (c2 == ':' && c1 != ':')
      return 0;
    if (c1 != c2)
      return c1 < c2;
  }
  return 0;
}

// Compares only as far as the first ':' found at the same place in both, so "* Ab: (x)" equals "*
// Ab: (y)". Without such a colon, a line that is a prefix of the other counts as equal.
int menu_line_equal(const char *line1, int len1, const char *line2, int len2)
{
  int minlen = std::min(len1, len2);
  for (int i = 0; i < minlen; i++) {
    if (line1[i] == ':' && line2[i] == ':')
      return 1;
    if (line1[i] != line2[i])
      return 0;
  }
  return 1;
}

void insert_entry_here(spec_entry *entry, int line_number, line_data *lines)
{
  // LINE_NUMBER can equal the number of lines, as when a section runs to the end of the file, so
  // the array needs a record after the last line.
  std::vector<spec_entry *> &queue = lines[line_number].add_entries_before;
  if (std::find(queue.begin(), queue.end(), entry) != queue.end())
    return;
  // An entry that ties with queued ones goes after them.
  auto before = std::find_if(queue.begin(), queue.end(), [entry](const spec_entry *queued) {
    return menu_line_lessp(entry->text.data(), static_cast<int>(entry->text.size()),
                           queued->text.data(), static_cast<int>(queued->text.size()));
  });
  queue.insert(before, entry);
}

void merge_entries(line_data *lines, const node_list &nodes, const section_list &sections,
                   const entry_list &entries)
{
  for (const node *n = nodes.get(); n; n = n->next.get())
    for (menu_section *section = n->sections.get(); section; section = section->next.get()) {
      // Every section is trimmed, requested or not, because new_section_place uses the ends as
      // well. With the title at 10, items at 11 and 12, an empty line at 13 and the next title at
      // 14, the end moves from 14 to 13, so additions land above the empty line.
      while (section->end_line > section->start_line && lines[section->end_line - 1].size == 0)
        section->end_line--;
      if (!requested(sections, section->name))
        continue;
      for (spec_entry *entry = entries.get(); entry; entry = entry->next.get())
        if (entry_in_section(*entry, section->name))
          place_entry(lines, *section, entry);
    }
}

new_sections add_new_sections(line_data *lines, const node_list &nodes,
                              const section_list &sections)
{
  bool any_missing = false;
  for (const spec_section *s = sections.get(); s; s = s->next.get())
    any_missing = any_missing || s->missing;
  if (!any_missing)
    return new_sections::placed;
  const node *top = top_node(nodes);
  if (!top)
    return new_sections::no_top_node;
  std::vector<const std::string *> queued;
  for (spec_section *s = sections.get(); s; s = s->next.get()) {
    if (!s->missing)
      continue;
    // A title requested more than once is created once; the first record met in the list stands
    // for it.
    if (std::any_of(queued.begin(), queued.end(),
                    [s](const std::string *name) { return *name == s->name; }))
      continue;
    queued.push_back(&s->name);
    lines[new_section_place(*top, s->name)].add_sections_before.push_back(s);
  }
  return top->menu_start < 0 ? new_sections::outside_menu : new_sections::placed;
}

int mark_entry_for_deletion(line_data *lines, int nlines, const char *name)
{
  int something_deleted = 0;
  for (int i = 0; i < nlines; i++) {
    line_data &line = lines[i];
    std::string_view text = text_of(line);
    if (text.starts_with('*')) {
      size_t at = text.find_first_not_of(' ', 1);
      // An item without a ':' on its line is left alone.
      size_t colon = at == std::string_view::npos ? at : text.find(':', at);
      if (colon == std::string_view::npos)
        continue;
      bool matched;
      // In "* name::" the item's own text names the document. In "* title: (file)node" the name is
      // the file in parentheses, and an item with neither form is left alone.
      if (colon + 1 < text.size() && text[colon + 1] == ':') {
        matched = menu_item_equal(text.substr(at), ':', name);
      } else {
        size_t paren = text.find_first_not_of(' ', colon + 1);
        if (paren == std::string_view::npos || text[paren] != '(')
          continue;
        matched = menu_item_equal(text.substr(paren + 1), ')', name);
      }
      if (matched) {
        line.delete_ = 1;
        something_deleted = 1;
      }
    } else if (i > 0 && (text.starts_with(' ') || text.starts_with('\t'))) {
      // Copying the flag of the line above carries it down a run of indented lines. An empty line
      // breaks the run, since it matches neither branch and keeps its own flag.
      line.delete_ = lines[i - 1].delete_;
    }
  }
  return something_deleted;
}

int menu_item_equal(std::string_view item, char terminator, const char *name)
{
  // Drops a leading directory, up to the first '/', when that comes before the terminator:
  // "lib/foo)Top" is compared as "foo)Top".
  if (!remove_exactly) {
    size_t stop = item.find_first_of(std::string{'/', terminator});
    if (stop != std::string_view::npos && item[stop] == '/')
      item.remove_prefix(stop + 1);
  }
  // The comparisons need NUL-terminated texts.
  std::string compared(item);
  size_t name_length = strlen(name);
  // The size test keeps rest inside the text or at its NUL.
  if (mbsncasecmp(compared.c_str(), name, mbslen(name)) != 0 || compared.size() < name_length)
    return 0;
  const char *rest = compared.c_str() + name_length;
  // The terminator must follow the suffix directly. For the name "foo", "foo.kivo)Top" fails with
  // the empty suffix because '.' is not ')', and matches with ".kivo"; "foobar)Top" matches none.
  for (const char *suffix : suffixes) {
    size_t suffix_length = strlen(suffix);
    if (mbsncasecmp(rest, suffix, suffix_length) == 0 && strlen(rest) >= suffix_length
        && rest[suffix_length] == terminator)
      return 1;
  }
  return 0;
}

void remove_empty_sections(line_data *lines, const node_list &nodes)
{
  for (const node *n = nodes.get(); n; n = n->next.get())
    for (const menu_section *s = n->sections.get(); s; s = s->next.get()) {
      bool empty = true;
      // Lines already marked count as gone, which is why items must be marked first. A section
      // that held nothing to begin with is removed as well.
      for (int i = s->start_line; i < s->end_line && empty; i++)
        empty = lines[i].delete_ || lines[i].size == 0;
      if (empty)
        for (int i = s->start_line - 1; i < s->end_line; i++)
          lines[i].delete_ = 1;
    }
}

int compare_section_names(const spec_section *const *a, const spec_section *const *b)
{
  return strcmp((*a)->name.c_str(), (*b)->name.c_str());
}

int compare_entries_text(const spec_entry *const *a, const spec_entry *const *b)
{
  std::string_view name1 = entry_name((*a)->text), name2 = entry_name((*b)->text);
  return mbsncasecmp((*a)->text.c_str(), (*b)->text.c_str(), std::min(name1.size(), name2.size()));
}
