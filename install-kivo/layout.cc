/*
 * Completes and lays out the text of entries in place, walking the linked list that holds them.
 * The add_missing functions act on entries whose flags mark a gap and put the given text into
 * them. reformat_new_entries takes an entry apart with split_entry and rebuilds it with
 * format_entry, so the gaps have to be filled first: text without a description is left as it
 * stands. Wrapping relies on adjust_column to follow the column one character at a time.
 */
#include "layout.h"

namespace {

constexpr std::string_view white_space = " \t\n\v\f\r";
// Used where the caller gives -1. Columns count from 1, so an alignment of 33 puts 32 characters
// before the text.
constexpr int default_calign = 33, default_align = 35, default_width = 79;
constexpr int utilities_calign = 49, utilities_align = 51;

bool needs_newline(const std::string &text)
{
  return text.empty() || text.back() != '\n';
}

int columns_of(std::string_view text)
{
  int column = 0;
  for (char c : text)
    column = adjust_column(column, c);
  return column;
}

}  // namespace

int adjust_column(int column, char c)
{
  if (c == '\b')
    return column > 0 ? column - 1 : 0;
  if (c == '\r')
    return 0;
  // A tab moves to the next multiple of 8, so column 5 becomes 8 and column 8 becomes 16.
  if (c == '\t')
    return column - column % 8 + 8;
  return column + 1;
}

void split_entry(std::string_view entry, std::optional<std::string> *name,
                 std::optional<std::string> *description)
{
  name->reset();
  description->reset();
  if (entry.empty())
    return;

  size_t period = 0;
  for (;; period++) {
    // In "* A: (a.b). Text" the period inside the parentheses is passed over, because no white
    // space follows it. A period that ends the text does not count either, so such an entry is all
    // name.
    period = entry.find('.', period);
    if (period == std::string_view::npos || period + 1 >= entry.size()) {
      *name = std::string(entry);
      return;
    }
    char after = entry[period + 1];
    if (after == ' ' || after == '\t' || after == '\n')
      break;
  }
  *name = std::string(entry.substr(0, period + 1));

  std::string paragraph;
  std::string_view rest = entry.substr(period + 1);
  for (;;) {
    // Drops the indentation of continuation lines and skips blank lines, which therefore do not
    // split the paragraph.
    size_t from = rest.find_first_not_of(white_space);
    if (from == std::string_view::npos)
      break;
    rest.remove_prefix(from);
    size_t newline = rest.find('\n');
    if (newline == std::string_view::npos) {
      paragraph += rest;
      break;
    }
    std::string_view piece = rest.substr(0, newline);
    paragraph += piece;
    rest.remove_prefix(newline + 1);
    // Joins lines with two blanks after a sentence and one otherwise: "Edit\n  text.\n" becomes
    // "Edit text." before the final newline. Nothing is added after the last line or after a piece
    // that already ends in white space.
    if (piece.size() > 1 && !rest.empty()) {
      if (piece.back() == '.')
        paragraph += "  ";
      else if (white_space.find(piece.back()) == std::string_view::npos)
        paragraph += ' ';
    }
  }
  paragraph += '\n';
  *description = std::move(paragraph);
}

std::string format_entry(std::string_view name, std::string_view description, int calign,
                         int align, int width)
{
  std::string result(name);
  int column = static_cast<int>(name.size());
  size_t length = description.size();

  // Keeps at least one blank between name and description. With calign 33 a name of 31 characters
  // gets one blank, while a name of 32 sends the description to a new line behind 32 blanks.
  if (column + 2 > calign) {
    if (length > 1) {
      result += '\n';
      result.append(static_cast<size_t>(calign - 1), ' ');
      column = calign - 1;
    }
  } else if (length > 2) {
    for (; column < calign - 1; column++)
      result += ' ';
  }

  std::string pending;  // the text since the last line break
  if (length > 2) {
    for (char c : description) {
      if (c == '\n') {
        result += pending;
        result += '\n';
        pending.clear();
        column = 0;
        continue;
      }
      column = adjust_column(column, c);
      // Breaks after the last blank in pending, or before c when there is none. Each pass shortens
      // pending, and the exit for an empty one stops the loop when c alone is wider than the line,
      // such as a tab at width 5.
      while (column > width) {
        size_t blank = pending.find_last_of(" \t");
        if (blank != std::string::npos) {
          result.append(pending, 0, blank + 1);
          result += '\n';
          result.append(static_cast<size_t>(align - 1), ' ');
          pending.erase(0, blank + 1);
          // What stays in pending has moved to a new line, so its width is measured again, tabs
          // included, before c is added.
          column = adjust_column(columns_of(pending), c);
        } else if (pending.empty()) {
          break;  // a character that does not fit anywhere is taken as it is
        } else {
          result += pending;
          result += '\n';
          pending.clear();
          column = adjust_column(0, c);
        }
      }
      pending += c;
    }
  } else {
    result += '\n';
  }
  result += pending;
  return result;
}

void reformat_new_entries(const entry_list &entries, int calign, int align, int maxwidth)
{
  for (spec_entry *entry = entries.get(); entry; entry = entry->next.get()) {
    std::optional<std::string> name, description;
    split_entry(entry->text, &name, &description);
    if (!name || !description)
      continue;
    bool utilities = entry_in_section(*entry, "Individual utilities");
    // An explicit setting wins over the section's default, and each of the three is decided
    // separately.
    int c = calign != -1 ? calign : utilities ? utilities_calign : default_calign;
    int a = align != -1 ? align : utilities ? utilities_align : default_align;
    int w = maxwidth != -1 ? maxwidth : default_width;
    entry->text = format_entry(*name, *description, c, a, w);
  }
}

void add_missing_basenames(const entry_list &entries, std::string_view basename)
{
  constexpr std::string_view placeholder = ": (). ";
  for (spec_entry *entry = entries.get(); entry; entry = entry->next.get()) {
    if (!entry->missing_basename)
      continue;
    size_t at = entry->text.find(placeholder);
    if (at != std::string::npos)
      entry->text.replace(at, placeholder.size(), ": (" + std::string(basename) + "). ");
    // Both flags are cleared, so a later add_missing_names passes over this entry.
    entry->missing_name = 0;
    entry->missing_basename = 0;
  }
}

void add_missing_names(const entry_list &entries, std::string_view name)
{
  for (spec_entry *entry = entries.get(); entry; entry = entry->next.get()) {
    if (!entry->missing_name)
      continue;
    std::string text;
    // A name that starts with '*' is taken as a finished menu item; otherwise "foo" becomes "*
    // foo: (foo).".
    if (name.starts_with('*'))
      text = std::string(name);
    else
      text = "* " + std::string(name) + ": (" + std::string(name) + ").";
    text += entry->text;
    if (needs_newline(entry->text))
      text += '\n';
    entry->text = std::move(text);
    entry->missing_name = 0;
    entry->missing_basename = 0;
  }
}

void add_missing_descriptions(const entry_list &entries, std::string_view description)
{
  for (spec_entry *entry = entries.get(); entry; entry = entry->next.get()) {
    if (!entry->missing_description)
      continue;
    entry->text += description;
    // An empty description still gets a newline, so that the next entry starts on its own line.
    if (!(description.size() > 1 && description.back() == '\n'))
      entry->text += '\n';
  }
}
