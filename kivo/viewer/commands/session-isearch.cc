// Incremental search: the key loop, its undo states and its prompt.
#include "session-isearch.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "display.h"
#include "echo-area-read.h"
#include "echo-area.h"
#include "footnotes.h"
#include "gc.h"
#include "i18n.h"
#include "kivodoc.h"
#include "kivomap.h"
#include "lasting.h"
#include "mbstring.h"
#include "session-dispatch.h"
#include "session-history.h"
#include "session-input.h"
#include "session-motion.h"
#include "session-node-search.h"
#include "session-search.h"
#include "session-window.h"
#include "terminal.h"
#include "xalloc.h"

growable_array<SEARCH_STATE *, entries_deleted> &isearch_states =
    lasting<growable_array<SEARCH_STATE *, entries_deleted>>(20);
char *isearch_string = nullptr;
int isearch_string_index = 0, isearch_string_size = 0;
char *last_isearch_accepted = nullptr;

void session_isearch_reset()
{
  isearch_states.reset();
  free(isearch_string);
  isearch_string = nullptr;
  isearch_string_index = isearch_string_size = 0;
  free(last_isearch_accepted);
  last_isearch_accepted = nullptr;
}

void push_isearch(WINDOW *window, int search_index, int direction, int failing)
{
  auto *state = new SEARCH_STATE;
  window_get_state(window, state);
  state->search_index = search_index;
  state->direction = direction;
  state->failing = failing;
  isearch_states.push_back(state);
}

void pop_isearch(WINDOW *window, int *search_index, int *direction, int *failing)
{
  if (isearch_states.empty())
    return;
  SEARCH_STATE *state = isearch_states.back();
  window_set_state(window, state);
  *search_index = state->search_index;
  *direction = state->direction;
  *failing = state->failing;
  isearch_states.pop_back();
}

void free_isearch_states()
{
  isearch_states.clear();
}

void show_isearch_prompt(int dir, const char *string, int failing_p)
{
  const char *prefix;
  if (dir < 0)
    prefix = use_regex ? _("Regexp I-search backward: ") : _("I-search backward: ");
  else
    prefix = use_regex ? _("Regexp I-search: ") : _("I-search: ");
  std::string shown;
  for (const char *p = string; *p; p++) {
    const auto byte = static_cast<unsigned char>(*p);
    if (const size_t length = printable_char_length(p)) {
      shown.append(p, length);
      p += length - 1;
    } else if (byte == ' ')
      shown += ' ';
    else if (byte == '\t')
      shown += "\\t";
    else if (byte == '\n')
      shown += "\\n";
    else
      shown += pretty_keyname(byte);
  }
  window_message_in_echo_area(_("%s%s%s"), failing_p ? _("Failing ") : "", prefix, shown.c_str());
  display_cursor_at_point(active_window);
}

namespace {

constexpr unsigned char CONTROL_H = 0x08;
constexpr unsigned char CONTROL_Q = 0x11;
constexpr unsigned char RET = 0x0d;
constexpr unsigned char DEL = 0x7f;

void add_to_isearch_string(const typed_char &typed)
{
  if (isearch_string_index + typed.length + 1 >= isearch_string_size) {
    isearch_string_size += 100;
    isearch_string = static_cast<char *>(xrealloc(isearch_string, static_cast<size_t>(isearch_string_size)));
  }
  memcpy(isearch_string + isearch_string_index, typed.bytes, static_cast<size_t>(typed.length));
  isearch_string_index += typed.length;
  isearch_string[isearch_string_index] = '\0';
}

void recall_last_accepted()
{
  const int length = static_cast<int>(strlen(last_isearch_accepted));
  if (isearch_string_index + length + 1 >= isearch_string_size) {
    isearch_string_size += length + 10;
    isearch_string = static_cast<char *>(xrealloc(isearch_string, static_cast<size_t>(isearch_string_size)));
  }
  memcpy(isearch_string, last_isearch_accepted, static_cast<size_t>(length) + 1);
  isearch_string_index = length;
}

// The command a key runs in the window's map: null for a prefix key and for
// an unbound one, which *UNBOUND then tells apart.
VFunction command_of_key(const WINDOW *window, unsigned char key, bool *unbound)
{
  const KEYMAP_ENTRY &entry = window->keymap[key];
  *unbound = entry.type == KE_COMMAND && !entry.function;
  return entry.type == KE_COMMAND && entry.function ? entry.function->func : nullptr;
}

// One incremental search: the state its keys change.
class isearch_run {
 public:
  isearch_run(WINDOW *window, int count) : window_(window), dir_(count < 0 ? -1 : 1)
  {
    window_get_state(window, &starting_);
    const KIVO_WINDOW *history = get_kivo_window_of_window(window);
    entries_before_ = history ? history->nodes.index() : 0;
    if (!isearch_string) {
      isearch_string_size = 50;
      isearch_string = static_cast<char *>(xmalloc(static_cast<size_t>(isearch_string_size)));
    }
    isearch_string_index = 0;
    isearch_string[0] = '\0';
  }

  void run();

 private:
  void handle_key(unsigned char key);
  void handle_command_key(unsigned char key, VFunction command);
  void undo();
  void back_out_of_failure();
  enum class search_kind { as_typed, repeat, turn };
  // ADDED: the bytes the key put at the end of the string.
  void search(search_kind kind, int added = 0);
  bool literal_match_at(long offset) const;
  bool regexp_match_stays();
  void tail();
  void end(unsigned char key, bool aborted);
  void drop_history_after_shown_node();
  void push_state();
  bool pop_state();

  WINDOW *window_;
  int dir_;
  int case_sensitive_ = 0;  // once set, for the rest of this search
  int failing_ = 0;
  int last_failing_ = 0;
  // The last regular-expression match; start -1: search from the cursor.
  SEARCH_BINDING match_{nullptr, -1, 0, 0};
  // Where the last match started when each state was saved, so that undoing
  // a key also brings back where a longer expression is tried again.
  std::vector<long> match_starts_;
  SEARCH_STATE starting_;
  SEARCH_STATE key_start_;
  int entries_before_ = 0;
};

void isearch_run::run()
{
  show_isearch_prompt(dir_, isearch_string, failing_);
  isearch_is_active = 1;
  while (isearch_is_active) {
    if (!kivo_any_buffered_input_p() && display_was_interrupted_p) {
      display_update_one_window(window_);
      display_cursor_at_point(active_window);
    }
    unsigned char key = kivo_get_input_char();
    window_get_state(window_, &key_start_);
    handle_key(key);
  }
  free_isearch_states();
  kivo_gc_file_buffers();
  if (!echo_area_is_active)
    window_clear_echo_area();
}

void isearch_run::handle_key(unsigned char key)
{
  if (key == DEL || key == CONTROL_H) {
    undo();
    return;
  }
  const bool quoted = key == CONTROL_Q;
  if (quoted)
    key = kivo_get_input_char();
  push_state();
  // A character typed whole joins the string, whatever its first byte alone
  // is bound to; a prefix bound to that byte goes first, as in dispatch.
  const typed_char typed = quoted || window_->keymap[key].type != KE_PREFIX
                               ? kivo_read_char_from(key)
                               : typed_char{{static_cast<char>(key)}, 1};
  if (!quoted && typed.length == 1) {
    bool unbound = false;
    VFunction command = command_of_key(window_, key, &unbound);
    if (!isprint(key) && !unbound) {
      handle_command_key(key, command);
      return;
    }
  }
  add_to_isearch_string(typed);
  search(search_kind::as_typed, typed.length);
}

void isearch_run::handle_command_key(unsigned char key, VFunction command)
{
  const VFunction same_direction = dir_ > 0 ? isearch_forward : isearch_backward;
  const VFunction other_direction = dir_ > 0 ? isearch_backward : isearch_forward;
  if (command && command == same_direction) {
    if (isearch_string_index == 0) {
      // Nothing to recall: the key only saved a state.
      if (!last_isearch_accepted)
        return;
      recall_last_accepted();
      search(search_kind::as_typed, isearch_string_index);
    } else {
      // On from the current match, or again as it is when failing.
      search(failing_ ? search_kind::as_typed : search_kind::repeat);
    }
  } else if (command && command == other_direction) {
    dir_ = -dir_;
    search(search_kind::turn);
  } else if (command == kivo_abort_key && failing_) {
    back_out_of_failure();
  } else {
    end(key, command == kivo_abort_key);
  }
}

void isearch_run::undo()
{
  if (!pop_state()) {
    terminal_ring_bell();
    return;
  }
  tail();
}

void isearch_run::back_out_of_failure()
{
  terminal_ring_bell();
  while (pop_state() && failing_)
    ;
  show_isearch_prompt(dir_, isearch_string, failing_);
}

void isearch_run::push_state()
{
  push_isearch(window_, isearch_string_index, dir_, failing_);
  match_starts_.push_back(match_.start);
}

bool isearch_run::pop_state()
{
  if (isearch_states.empty())
    return false;
  pop_isearch(window_, &isearch_string_index, &dir_, &failing_);
  isearch_string[isearch_string_index] = '\0';
  match_.start = match_starts_.back();
  match_starts_.pop_back();
  return true;
}

// A backward search only finds matches that end before where it starts, so a
// longer expression is first tried forward where the last match began: when
// it matches right there, the match stays.
bool isearch_run::regexp_match_stays()
{
  if (match_.start == -1 || !window_->node)
    return false;
  SEARCH_BINDING there = match_;
  long offset = 0;
  if (kivo_search_in_node_internal(isearch_string, window_->node, match_.start, nullptr, 1,
                                   case_sensitive_, 0, 1, &offset, &there) != search_success ||
      there.start != match_.start)
    return false;
  match_ = there;
  window_->point = there.start;
  return true;
}

// Whether the node's text at OFFSET begins with the string.
bool isearch_run::literal_match_at(long offset) const
{
  const NODE *node = window_->node;
  if (!node || offset < 0 || offset + isearch_string_index > node->nodelen)
    return false;
  const char *text = node->contents + offset;
  if (case_sensitive_)
    return strncmp(text, isearch_string, static_cast<size_t>(isearch_string_index)) == 0;
  return mbsncasecmp(text, isearch_string, mbslen(isearch_string)) == 0;
}

// A repeat looks from the cursor, which stands at the end of a forward match
// and at the start of a backward one, for the next match, one adjoining the
// current one included. A turn of a literal search looks from the cursor
// too, and so finds the current match again from its other end, as a regular
// expression does from where its last match began.
void isearch_run::search(search_kind kind, int added)
{
  show_isearch_prompt(dir_, isearch_string, failing_);
  if (has_upper_case_letter(isearch_string))
    case_sensitive_ = 1;
  const window_index point = window_->point;
  if (use_regex) {
    if (kind == search_kind::repeat)
      match_.start = dir_ < 0 ? point - 1 : point;
    else if (kind == search_kind::turn)
      match_.start = point;
    if (kind == search_kind::as_typed && dir_ < 0 && regexp_match_stays())
      failing_ = 0;
    else
      failing_ = kivo_search_internal(isearch_string, window_, dir_, case_sensitive_, &match_) != 0;
  } else if (!failing_) {
    // Where the match of the string without what the key added began.
    const window_index grown_from = point - (isearch_string_index - added);
    if (kind == search_kind::as_typed && dir_ < 0 && literal_match_at(point)) {
      // The match stays where it is.
    } else if (kind == search_kind::as_typed && dir_ > 0 && grown_from >= 0 &&
               literal_match_at(grown_from)) {
      window_->point += added;
    } else {
      SEARCH_BINDING from_point{nullptr, point, 0, 0};
      failing_ = kivo_search_internal(isearch_string, window_, dir_, case_sensitive_,
                                      kind == search_kind::as_typed ? nullptr : &from_point) != 0;
    }
  }
  if (failing_ && !last_failing_)
    terminal_ring_bell();
  tail();
}

void isearch_run::tail()
{
  show_isearch_prompt(dir_, isearch_string, failing_);
  if (!failing_) {
    if (window_->node == key_start_.node && window_->pagetop != key_start_.pagetop) {
      // Moved through set_window_pagetop, the terminal scrolls where it can.
      const window_index new_pagetop = window_->pagetop;
      window_->pagetop = key_start_.pagetop;
      set_window_pagetop(window_, new_pagetop);
    }
    display_update_one_window(window_);
    display_cursor_at_point(window_);
  }
  last_failing_ = failing_;
}

void isearch_run::end(unsigned char key, bool aborted)
{
  if (isearch_string_index > 0 && !aborted) {
    free(last_isearch_accepted);
    last_isearch_accepted = xstrdup(isearch_string);
  }
  if (key == isearch_terminate_search_key) {
    if (kivo_any_buffered_input_p())
      kivo_set_pending_input(key);
  } else if (key != RET) {
    kivo_set_pending_input(key);
  }
  if (aborted)
    window_set_state(window_, &starting_);
  drop_history_after_shown_node();
  if (!echo_area_is_active)
    window_clear_echo_area();
  if (auto_footnotes_p)
    kivo_get_or_remove_footnotes(active_window);
  isearch_is_active = 0;
}

// Nodes the search went into and then backed out of stay in no history: the
// entries it added after the one of the node the window shows now go.
void isearch_run::drop_history_after_shown_node()
{
  const KIVO_WINDOW *history = get_kivo_window_of_window(window_);
  if (!history)
    return;
  for (int entry = history->nodes.index() - 1; entry >= std::max(entries_before_ - 1, 0); entry--)
    if (history->nodes[entry] == window_->node) {
      SEARCH_STATE shown;
      window_get_state(window_, &shown);
      return_to_history_entry(window_, entry);
      window_set_state(window_, &shown);
      return;
    }
}

}  // namespace

void incremental_search(WINDOW *window, int count, unsigned char)
{
  isearch_run(window, count).run();
}

void isearch_forward(WINDOW *window, int count, unsigned char key)
{
  incremental_search(window, count, key);
}

void isearch_backward(WINDOW *window, int count, unsigned char key)
{
  incremental_search(window, -count, key);
}
