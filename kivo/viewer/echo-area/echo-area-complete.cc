// Completing reads, the matches of the typed text, and completing it.
#include "echo-area-complete.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "echo-area-edit.h"
#include "echo-area-read.h"
#include "echo-area.h"
#include "i18n.h"
#include "lasting.h"
#include "mbchar.h"
#include "mbstring.h"
#include "terminal.h"
#include "window.h"
#include "xalloc.h"

growable_array<REFERENCE *> &completions_found = lasting<growable_array<REFERENCE *>>(20);
REFERENCE *LCD_completion = nullptr;
NODE *possible_completions_output_node = nullptr;

namespace {

// Holds in its label the prefix that several matches share.
REFERENCE LCD_reference;
// The typed text and the items the matches were computed for.
owned_cstring last_completion_request;
// Compared by address alone, so a list changed in place, or another list at the same address,
// would pass for the old one. That is why a completing read calls completions_must_be_rebuilt both
// before and after it uses its items.
REFERENCE **last_completion_items = nullptr;

// More matches than this and a build says it is busy.
constexpr int BUSY_MATCHES = 100;

bool no_items(REFERENCE **items)
{
  return !items || !items[0];
}

bool before_in_listing(const REFERENCE *a, const REFERENCE *b)
{
  // Labels equal but for letter case keep a fixed order, so that exact
  // duplicates always end up side by side.
  int order = mbscasecmp(a->label, b->label);
  return order != 0 ? order < 0 : strcmp(a->label, b->label) < 0;
}

// Sorting puts equal labels next to each other, and the last of each run is kept: of "a", "a", "b"
// the first is dropped, since its neighbour has the same label, and the other two stay.
void remove_completion_duplicates()
{
  std::sort(completions_found.begin(), completions_found.end(), before_in_listing);
  int kept = 0;
  for (int i = 0; i < completions_found.index(); i++) {
    // For the last match this reads the null that ends data(), so the last one is kept. Since kept
    // is at most i, writing the kept entries never overwrites a neighbour still to be compared.
    REFERENCE *next = completions_found.data()[i + 1];
    if (!next || strcmp(completions_found[i]->label, next->label) != 0)
      completions_found[kept++] = completions_found[i];
  }
  completions_found.truncate(kept);
}

// The shared prefix in the letter case of a match that agrees with what was
// typed, else of the first match.
void compute_common_prefix(const char *request)
{
  // Called with two or more distinct matches, so the 100000 given for shorter lists does not turn
  // up here.
  size_t length = static_cast<size_t>(
      completions_common_prefix_length(completions_found.data(), completions_found.index()));
  size_t request_length = strlen(request);
  const char *base = completions_found[0]->label;
  // With "Fo" typed and the matches "foo" and "Foobar", base becomes "Foobar" and the 3 shared
  // bytes give "Foo", not "foo".
  for (const REFERENCE *match : completions_found)
    if (strncmp(match->label, request, request_length) == 0) {
      base = match->label;
      break;
    }
  // The length was counted in the bytes of the labels compared, and the two cases of a letter may
  // differ in bytes. It is fitted to base's own characters before the copy.
  length = mbs_cut_length(base, strlen(base), length);
  // The record is reused by later builds, so the label of the previous one is released here.
  // build_completions has already set LCD_completion to null by now.
  free(LCD_reference.label);
  LCD_reference.label = static_cast<char *>(xmalloc(length + 1));
  memcpy(LCD_reference.label, base, length);
  LCD_reference.label[length] = '\0';
  LCD_completion = &LCD_reference;
}

// The bytes of A's first characters that B's first characters are, letter
// case aside.
size_t common_prefix_bytes(const char *a, const char *b)
{
  // In a single-byte locale bytes are characters. The casts are needed because tolower is
  // undefined for negative values other than EOF.
  if (MB_CUR_MAX == 1) {
    size_t same = 0;
    while (a[same] && b[same] &&
           tolower(static_cast<unsigned char>(a[same])) == tolower(static_cast<unsigned char>(b[same])))
      same++;
    return same;
  }
  mbui_iterator_t in_a, in_b;
  mbui_init(in_a, a);
  mbui_init(in_b, b);
  // Compares one character at each step, so the iterators stay in step even where the same letter
  // in another case takes a different number of bytes.
  while (mbui_avail(in_a) && mbui_avail(in_b) && mbsncasecmp(in_a.cur.ptr, in_b.cur.ptr, 1) == 0) {
    mbui_advance(in_a);
    mbui_advance(in_b);
  }
  // The offset is into A. It may differ from the one in B, so it should not be used to index B.
  return static_cast<size_t>(in_a.cur.ptr - a);
}

// A match that goes on with a blank just after the typed text.
bool a_match_continues_with_blank()
{
  size_t typed = static_cast<size_t>(input_line_end - input_line_beg);
  for (const REFERENCE *match : completions_found) {
    const char *label = match->label;
    // The length test keeps the index inside the label. With "Save" typed, typed is 4 and "Save
    // file" has its blank at label[4].
    if (strlen(label) > typed && label[typed] == ' ')
      return true;
  }
  return false;
}

// The label that a must-complete read accepts for TEXT, or null.
const char *accepted_label(const char *text)
{
  // The build works on the line itself, not on TEXT, so TEXT has to be a copy of the line as it
  // stands. A sole match is accepted from a mere prefix; among several, TEXT must be a whole
  // label, such as "foo" beside "foobar".
  build_completions();
  if (completions_found.index() == 1)
    return completions_found[0]->label;
  for (const REFERENCE *match : completions_found)
    if (mbscasecmp(match->label, text) == 0)
      return match->label;
  return nullptr;
}

}  // namespace

void echo_area_completion_reset()
{
  completions_found.reset();
  free(LCD_reference.label);
  // compute_common_prefix frees this label again at its next run, so the pointer must not be left
  // dangling.
  LCD_reference.label = nullptr;
  LCD_completion = nullptr;
  completions_must_be_rebuilt();
  possible_completions_output_node = nullptr;
}

owned_cstring kivo_read_completing_in_echo_area(WINDOW *window, const char *prompt,
                                                REFERENCE **completions)
{
  return kivo_read_completing_internal(window, prompt, completions, 1);
}

owned_cstring kivo_read_maybe_completing(WINDOW *window, const char *prompt,
                                         REFERENCE **completions)
{
  return kivo_read_completing_internal(window, prompt, completions, 0);
}

owned_cstring kivo_read_completing_internal(WINDOW *window, const char *prompt,
                                            REFERENCE **completions, int force)
{
  if (echo_area_read_refused())
    return nullptr;
  // Has to come before the line is initialized, which overwrites the buffer and positions the
  // outer read still needs.
  if (echo_area_is_active)
    push_echo_area();
  echo_area_must_complete_p = force;
  initialize_input_line(prompt);
  echo_area_initialize_node();
  remember_calling_window(window);
  // Set after the push, which clears the items of the outer read.
  echo_area_completion_items = completions;
  completions_must_be_rebuilt();
  echo_area_enter_read();
  window_line_map_init(the_echo_area);

  owned_cstring result;
  for (;;) {
    // When the answer is refused, the loop comes back here with the line untouched, so the user
    // goes on editing what was typed.
    kivo_read_and_dispatch_hook();
    result = echo_area_after_read();
    // Ends with the text as it is when any text will do, when the read was aborted (null), on an
    // empty line, without items to choose from, or when the program is quitting.
    if (!force || !result || !*result || no_items(completions) || quit_kivo_immediately)
      break;
    if (const char *label = accepted_label(result.get())) {
      // A copy, because the label belongs to the caller's items while the result is owned by
      // whoever receives it.
      result.reset(xstrdup(label));
      break;
    }
    // accepted_label has just built the matches, so an empty array means that nothing begins with
    // the text, and otherwise the text is ambiguous.
    inform_in_echo_area(completions_found.empty() ? _("No completions") : _("Not complete"));
  }

  // Must precede the pop, since it puts back this read's calling window and the pop replaces that
  // with the outer read's.
  echo_area_leave_read();
  echo_area_completion_items = nullptr;
  echo_area_completions_window = nullptr;
  completions_must_be_rebuilt();
  // Leaving has lowered the count, so a value still above zero means that an outer read was pushed
  // at the start.
  if (echo_area_is_active)
    pop_echo_area();
  return result;
}

reference_list completion_items_of_labels(std::span<const char *const> labels, int step)
{
  reference_list items(step);
  for (const char *label : labels) {
    REFERENCE *item = new_reference();
    item->label = xstrdup(label);
    items.push_back(item);
  }
  return items;
}

// Drops just the key of the cache. The matches stay in completions_found until the next build
// replaces them.
void completions_must_be_rebuilt()
{
  last_completion_request.reset();
  last_completion_items = nullptr;
}

void build_completions()
{
  REFERENCE **items = echo_area_completion_items;
  if (no_items(items)) {
    completions_found.clear();
    LCD_completion = nullptr;
    return;
  }
  owned_cstring typed(echo_area_copy_text(input_line_beg, input_line_end));
  // Repeated commands on an unchanged line reuse the sorted matches and LCD_completion.
  if (last_completion_request && last_completion_items == items &&
      strcmp(typed.get(), last_completion_request.get()) == 0)
    return;
  last_completion_request = std::move(typed);
  last_completion_items = items;
  const char *request = last_completion_request.get();
  completions_found.clear();
  LCD_completion = nullptr;

  // Over the request's characters, so that a multibyte request matches.
  size_t characters = mbslen(request);
  bool told_busy = false;
  for (REFERENCE **item = items; *item; item++) {
    if (mbsncasecmp(request, (*item)->label, characters) == 0)
      completions_found.push_back(*item);
    // Tested before duplicates are removed, so it is the 101st raw match that brings the message,
    // once per build.
    if (!told_busy && completions_found.index() > BUSY_MATCHES) {
      window_message_in_echo_area("%s", _("Building completions..."));
      told_busy = true;
    }
  }
  if (!completions_found.empty()) {
    remove_completion_duplicates();
    if (completions_found.index() == 1)
      LCD_completion = completions_found[0];
    else
      compute_common_prefix(request);
  }
  // The message took the echo area over; this makes it show the input line again.
  if (told_busy)
    echo_area_initialize_node();
}

int completions_common_prefix_length(REFERENCE **matches, int count)
{
  int shortest = 100000;
  // In sorted order, comparing neighbours is enough to find what all share: "foo", "foobar", "fox"
  // give 3 and 2, so the result is 2.
  for (int i = 0; i + 1 < count; i++)
    shortest = std::min(shortest, static_cast<int>(common_prefix_bytes(matches[i]->label,
                                                                       matches[i + 1]->label)));
  return shortest;
}

void ea_complete(WINDOW *window, int count, unsigned char key)
{
  // In a read that accepts any text a blank is an ordinary character, so it is typed rather than
  // completing.
  if (!echo_area_completion_items || (key == ' ' && !echo_area_must_complete_p)) {
    ea_insert(window, count, key);
    return;
  }
  // Completing twice in a row lists the matches, but a blank that some
  // match has next is typed.
  if (ea_last_executed_command == ea_complete) {
    // Looks at the matches left by the previous completion, before any new build.
    if (key != ' ' || completions_found.index() <= 1 || !a_match_continues_with_blank()) {
      ea_possible_completions(window, count, key);
      return;
    }
    // Control goes on from here to complete the line with the blank in it, so one key both types
    // the blank and completes further.
    ea_insert(window, 1, ' ');
  }
  input_line_point = input_line_end;
  build_completions();
  if (!LCD_completion) {
    terminal_ring_bell();
    return;
  }
  // The matches share not even a first character, so there is nothing to put in the line and they
  // are listed instead.
  if (!LCD_completion->label[0]) {
    ea_possible_completions(window, count, key);
    return;
  }
  // The text is replaced rather than extended, so that its letter case becomes that of the
  // completion: "fo" turns into "Foo".
  echo_area_remove_text(input_line_beg, input_line_end);
  input_line_point = input_line_beg;
  ea_insert_text(LCD_completion->label, strlen(LCD_completion->label));
}

void ea_possible_completions(WINDOW *window, int count, unsigned char key)
{
  // A printable key bound to this command, such as a question mark, lists at the first press and
  // is typed as text when pressed again right after.
  if (!echo_area_completion_items ||
      (isprint(key) && ea_last_executed_command == ea_possible_completions)) {
    ea_insert(window, count, key);
    return;
  }
  build_completions();
  if (completions_found.empty()) {
    terminal_ring_bell();
    inform_in_echo_area(_("No completions"));
  } else if (completions_found.index() == 1 && key != '?') {
    inform_in_echo_area(_("Sole completion"));
  } else {
    echo_area_list_completions();
  }
}
