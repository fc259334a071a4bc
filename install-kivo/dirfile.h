// The dir file as nodes and menu sections over its line records; placing new
// entries and sections, and deleting a document's entries.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "entries.h"
#include "readfile.h"

// A section title in a node's menu; linked in file order.
struct menu_section {
  std::unique_ptr<menu_section> next;
  std::string name;    // the whole title line
  int start_line = 0;  // the line after the title
  int end_line = 0;    // the next title, or the node's end; moved back over empty lines when merging
};

// A node of the dir file; the list grows at its head, so it runs from the
// last node of the file to the first.
struct node {
  std::unique_ptr<node> next;  // the node before it in the file
  std::string name;            // from "Node:" in its header; empty when none was found
  int start_line = 0;          // its separator line
  int end_line = 0;            // the next separator line, or the number of lines
  int menu_start = -1;         // the line after its last "* Menu:" line; -1 without a menu
  std::unique_ptr<menu_section> sections;
  menu_section *last_section = nullptr;
};

using node_list = std::unique_ptr<node>;

node_list parse_dir_file(const line_data *lines, int nlines);

int menu_line_lessp(const char *line1, int len1, const char *line2, int len2);
int menu_line_equal(const char *line1, int len1, const char *line2, int len2);

// Queues ENTRY before line LINE_NUMBER, in menu_line_lessp order among the
// entries queued there already.
void insert_entry_here(spec_entry *entry, int line_number, line_data *lines);

// Places every entry in the existing sections it belongs to (replacing equal
// items unless keep_old_flag), clearing the missing flag of requested
// sections that exist.
void merge_entries(line_data *lines, const node_list &nodes, const section_list &sections,
                   const entry_list &entries);
// Where add_new_sections put the requested sections that were missing.
enum class new_sections {
  placed,        // in the Top node's menu, or none was missing
  no_top_node,   // nowhere: no node is named "Top"
  outside_menu,  // after the text of a Top node that has no menu
};

// Queues the requested sections that are still missing in the first node
// named "Top".
new_sections add_new_sections(line_data *lines, const node_list &nodes,
                              const section_list &sections);

// Marks the items (and their continuation lines) that name the document;
// 1 when at least one was marked.
int mark_entry_for_deletion(line_data *lines, int nlines, const char *name);
// Whether ITEM, up to TERMINATOR, names the document NAME.
int menu_item_equal(std::string_view item, char terminator, const char *name);
// Marks deleted every section, title included, left with no non-empty line.
void remove_empty_sections(line_data *lines, const node_list &nodes);

int compare_section_names(const spec_section *const *a, const spec_section *const *b);
int compare_entries_text(const spec_entry *const *a, const spec_entry *const *b);
