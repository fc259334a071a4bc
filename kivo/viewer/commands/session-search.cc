// The search commands and the walk through a document's nodes.
#include "session-search.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "display.h"
#include "echo-area-read.h"
#include "echo-area.h"
#include "footnotes.h"
#include "gc.h"
#include "i18n.h"
#include "kivo-messages.h"
#include "kivo-utils.h"
#include "mbchar.h"
#include "mbstring.h"
#include "session-dispatch.h"
#include "session-error.h"
#include "session-history.h"
#include "session-input.h"
#include "session-motion.h"
#include "session-node-search.h"
#include "session-window.h"
#include "string-printf.h"
#include "window.h"
#include "xalloc.h"

int min_search_length = 1;
char *search_string = nullptr;
int search_string_size = 0;
int last_search_direction = 0;
int last_search_case_sensitive = 0;

void session_search_reset()
{
  min_search_length = 1;
  free(search_string);
  search_string = nullptr;
  search_string_size = 0;
  last_search_direction = 0;
  last_search_case_sensitive = 0;
}

bool search_string_too_short(const char *string)
{
  if (mbslen(string) >= static_cast<size_t>(std::max(min_search_length, 0)))
    return false;
  kivo_error("%s", _("Search string too short"));
  return true;
}

bool has_upper_case_letter(const char *string)
{
  // By characters: a capital that takes several bytes counts too. A byte
  // that begins no character is looked at alone.
  mbui_iterator_t iter;
  for (mbui_init(iter, string); mbui_avail(iter); mbui_advance(iter)) {
    if (iter.cur.wc_valid ? iswupper(static_cast<wint_t>(iter.cur.wc)) != 0
                          : isupper(static_cast<unsigned char>(*iter.cur.ptr)) != 0)
      return true;
  }
  return false;
}

namespace {

// What the walk needs of a tag, copied: a lookup during the walk may find the
// file changed on disk and read it again, replacing the list.
struct walk_tag {
  std::string filename;
  std::string nodename;
  bool anchor;
};

std::vector<walk_tag> copy_tags(const FILE_BUFFER *file_buffer)
{
  std::vector<walk_tag> tags;
  for (TAG **tag = file_buffer->tags.data(); *tag; tag++)
    tags.push_back({(*tag)->filename ? (*tag)->filename : "", (*tag)->nodename,
                    (*tag)->nodelen == TAG_LEN_ANCHOR});
  return tags;
}

// The last tag of NODENAME, or -1.
int tag_of_node(const std::vector<walk_tag> &tags, const std::string &nodename)
{
  for (int i = static_cast<int>(tags.size()) - 1; i >= 0; i--)
    if (tags[i].nodename == nodename)
      return i;
  return -1;
}

// The next node's tag from FROM in direction DIR, anchors stepped over, or
// -1 when the document has no other node; *WRAP is set on wrapping.
int step_to_next_tag(const std::vector<walk_tag> &tags, int from, int dir, const char **wrap)
{
  const int count = static_cast<int>(tags.size());
  int i = from;
  do {
    i += dir;
    if (i < 0) {
      i = count - 1;
      *wrap = N_("Search continued from the end of the document.");
    } else if (i >= count) {
      i = 0;
      *wrap = N_("Search continued from the beginning of the document.");
    }
  } while (i != from && tags[i].anchor);
  return i == from ? -1 : i;
}

// The search through the nodes after the window's, in direction DIR, up to
// and including the window's node again from its other end.
int search_other_nodes(const char *string, WINDOW *window, int dir, int case_sensitive,
                       SEARCH_BINDING *resbnd, const FILE_BUFFER *file_buffer,
                       const std::string &initial_nodename)
{
  const std::vector<walk_tag> tags = copy_tags(file_buffer);
  int current = tag_of_node(tags, initial_nodename);
  if (current == -1)
    return -1;
  const std::string document = file_buffer->filename;
  std::string noted_file = tags[current].filename;
  const char *wrap_message = nullptr;
  // The files are compared with the disk once for each run of nodes in one
  // subfile, not for every node: a change made meanwhile is found on
  // entering the next subfile, where the walk says which one it searches.
  std::optional<file_check_scope> file_check;
  std::string checked_file;
  for (;;) {
    kivo_gather_typeahead();
    if (kivo_input_pending_p() == CONTROL_G)
      return -1;
    current = step_to_next_tag(tags, current, dir, &wrap_message);
    if (current == -1)
      return -1;
    const walk_tag &tag = tags[current];
    if (!echo_area_is_active && tag.filename != noted_file) {
      window_message_in_echo_area(_("Searching subfile %s ..."),
                                  filename_non_directory(tag.filename.c_str()));
      noted_file = tag.filename;
    }
    if (!file_check || tag.filename != checked_file) {
      file_check.reset();
      file_check.emplace();
      checked_file = tag.filename;
    }

    NODE *node = kivo_get_node(document.c_str(), tag.nodename.c_str(), PN_VERBATIM);
    if (!node) {
      if (!echo_area_is_active) {
        if (kivo_recent_file_error)
          kivo_error("%s", kivo_recent_file_error);
        else
          kivo_error(msg_cant_file_node, filename_non_directory(document.c_str()),
                     tag.nodename.c_str());
      }
      return -1;
    }
    const long start = dir > 0 ? 0 : node->nodelen;
    long offset = 0;
    search_result result = kivo_search_in_node_internal(string, node, start, window, dir,
                                                        case_sensitive, 1, use_regex, &offset,
                                                        resbnd);
    if (result == search_success) {
      // The history may keep its own record of the same node in place of
      // this one, which the window then shows.
      remember_window_and_node(window, node);
      if (!echo_area_is_active) {
        if (wrap_message)
          window_message_in_echo_area("%s", _(wrap_message));
        else
          window_clear_echo_area();
      }
      return 0;
    }
    release_node(node);
    if (result == search_failure || tag.nodename == initial_nodename)
      return -1;
  }
}

void set_search_string(const char *string)
{
  const int length = static_cast<int>(strlen(string));
  if (length + 1 > search_string_size) {
    search_string_size += length + 50;
    search_string = static_cast<char *>(xrealloc(search_string, static_cast<size_t>(search_string_size)));
  }
  memcpy(search_string, string, static_cast<size_t>(length) + 1);
}

// The prompt of a search command, naming its kind and the default string.
std::string search_prompt(int case_sensitive, int dir)
{
  const char *kind = use_regex ? _("Regexp search") : _("Search");
  const char *sensitivity = case_sensitive ? _(" case-sensitively") : "";
  const char *direction = dir < 0 ? _(" backward") : "";
  return string_printf(_("%s%s%s [%s]: "), kind, sensitivity, direction, search_string);
}

}  // namespace

int kivo_search_internal(const char *string, WINDOW *window, int dir, int case_sensitive,
                         SEARCH_BINDING *resbnd)
{
  NODE *node = window->node;
  if (!node)
    return -1;
  FILE_BUFFER *file_buffer = file_buffer_of_window(window);
  const std::string initial_nodename = node->nodename ? node->nodename : "";

  const long start = resbnd && resbnd->start != -1 ? resbnd->start : window->point + dir;
  long offset = 0;
  search_result result = kivo_search_in_node_internal(string, node, start, window, dir,
                                                      case_sensitive, 0, use_regex, &offset,
                                                      resbnd);
  if (result == search_success) {
    if (!echo_area_is_active && !isearch_is_active)
      window_clear_echo_area();
    return 0;
  }
  if (result == search_failure || !file_buffer || initial_nodename == "*" || !file_buffer->tags.data())
    return -1;
  return search_other_nodes(string, window, dir, case_sensitive, resbnd, file_buffer,
                            initial_nodename);
}

void kivo_search_1(WINDOW *window, int count, unsigned char, int case_sensitive,
                   int ask_for_string)
{
  const int dir = count < 0 ? -1 : 1;
  const int repeats = count < 0 ? -count : (count == 0 ? 1 : count);
  if (!search_string) {
    search_string_size = 100;
    search_string = static_cast<char *>(xzalloc(static_cast<size_t>(search_string_size)));
  }

  if (ask_for_string) {
    const std::string prompt = search_prompt(case_sensitive, dir);
    const owned_cstring line = kivo_read_in_echo_area(window, prompt.c_str());
    if (!line) {
      kivo_abort_key(window, 0, 0);
      return;
    }
    if (*line)
      set_search_string(line.get());
  }
  if (search_string_too_short(search_string))
    return;
  if (!case_sensitive)
    case_sensitive = has_upper_case_letter(search_string);

  WINDOW *searched = active_window;
  const window_index old_pagetop = searched->pagetop;
  int result = 0;
  // A count beyond the matches of the document would take the search round
  // it again and again: it stops where it comes round to a match it found
  // before. The walk stays within the document.
  std::set<std::pair<std::string, window_index>> found;
  for (int i = 0; i < repeats; i++) {
    result = kivo_search_internal(search_string, searched, dir, case_sensitive, nullptr);
    if (result != 0 || !searched->node)
      break;
    const char *node = searched->node->nodename;
    if (!found.emplace(node ? node : "", searched->point).second)
      break;
  }

  if (result != 0 && !kivo_error_was_printed) {
    kivo_error("%s", _("Search failed."));
  } else if (searched->pagetop != old_pagetop) {
    // Moved through set_window_pagetop, the terminal scrolls where it can.
    const window_index new_pagetop = searched->pagetop;
    searched->pagetop = old_pagetop;
    set_window_pagetop(searched, new_pagetop);
    if (auto_footnotes_p)
      kivo_get_or_remove_footnotes(searched);
  }
  kivo_gc_file_buffers();
}

void kivo_search_case_sensitively(WINDOW *window, int count, unsigned char key)
{
  last_search_direction = count > 0 ? 1 : -1;
  last_search_case_sensitive = 1;
  kivo_search_1(window, count, key, 1, 1);
}

void kivo_search(WINDOW *window, int count, unsigned char key)
{
  last_search_direction = count > 0 ? 1 : -1;
  last_search_case_sensitive = 0;
  kivo_search_1(window, count, key, 0, 1);
}

void kivo_search_backward(WINDOW *window, int count, unsigned char key)
{
  last_search_direction = count > 0 ? -1 : 1;
  last_search_case_sensitive = 0;
  kivo_search_1(window, -count, key, 0, 1);
}

void kivo_search_next(WINDOW *window, int count, unsigned char key)
{
  if (!last_search_direction) {
    kivo_error("%s", _("No previous search string"));
    return;
  }
  kivo_search_1(window, count * last_search_direction, key, last_search_case_sensitive, 0);
}

void kivo_search_previous(WINDOW *window, int count, unsigned char key)
{
  if (!last_search_direction) {
    kivo_error("%s", _("No previous search string"));
    return;
  }
  kivo_search_1(window, -(count * last_search_direction), key, last_search_case_sensitive, 0);
}
