/*
 * Collects the footnotes of a node and shows them in a window at the bottom. A request goes
 * through kivo_get_or_remove_footnotes, which has make_footnotes_node copy the text from behind
 * the marker line or, failing that, from a separate node, and then reuses, opens or deletes the
 * window. Both the command and the automatic follow-up end there; the command turns the result
 * code into an error message, the follow-up drops it. The window is found again by its node's
 * name, so no pointer to it is kept here.
 */
#include "footnotes.h"

#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "echo-area-read.h"
#include "echo-area.h"
#include "gc.h"
#include "i18n.h"
#include "kivo-messages.h"
#include "kivo-utils.h"
#include "session-error.h"
#include "session-history.h"
#include "session-node-search.h"
#include "window.h"

int auto_footnotes_p = 0;
char footnote_nodename[] = "*Footnotes*";

void footnotes_reset_settings()
{
  auto_footnotes_p = 0;
}

namespace {

constexpr char footnotes_marker[] = "---------- Footnotes ----------";

std::string_view text_of(const NODE *node)
{
  return {node->contents, static_cast<size_t>(node->nodelen)};
}

// What follows the line that holds the offset.
std::string_view after_line_at(std::string_view text, size_t offset)
{
  size_t newline = text.find('\n', offset);
  return newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
}

// The footnotes written at the end of the node, after the marker line.
bool inline_footnotes(NODE *node, std::string &footnotes)
{
  long marker = kivo_search_in_node(footnotes_marker, node, 0, nullptr, 1, 0, 0);
  if (marker < 0)
    return false;
  // A marker on the last line with no newline after it leaves the footnotes empty, yet the node
  // still counts as having some.
  footnotes = after_line_at(text_of(node), static_cast<size_t>(marker));
  return true;
}

// NAME is the footnotes node itself, or one footnote in it: the footnotes
// node's name without its final "s", a hyphen and a digit.
bool names_footnotes(std::string_view name, std::string_view footnotes_name)
{
  if (name == footnotes_name)
    return true;
  // For "Intro-Footnotes" this gives "Intro-Footnote", so "Intro-Footnote-1" matches. The size
  // test comes first because the character after the hyphen is read; what follows the first digit
  // is not looked at, so "Intro-Footnote-12" matches too.
  std::string_view one_footnote = footnotes_name.substr(0, footnotes_name.size() - 1);
  return name.size() > one_footnote.size() + 1 && name.starts_with(one_footnote) &&
         name[one_footnote.size()] == '-' &&
         isdigit(static_cast<unsigned char>(name[one_footnote.size() + 1]));
}

bool refers_to_footnotes(NODE *node, const std::string &footnotes_name)
{
  for (const REFERENCE *xref : kivo_xrefs_of_node(node))
    if (xref->nodename && names_footnotes(xref->nodename, footnotes_name))
      return true;
  return false;
}

// The footnotes kept in a node of their own, named after the node with
// "-Footnotes", which the node refers to: that node's text after its header.
bool separate_footnotes(NODE *node, std::string &footnotes)
{
  std::string footnotes_name = std::string(node->nodename ? node->nodename : "") + "-Footnotes";
  if (!refers_to_footnotes(node, footnotes_name))
    return false;
  NODE *footnotes_node = kivo_get_node(node_document(node), footnotes_name.c_str(), PN_VERBATIM);
  if (!footnotes_node)
    return false;
  // Copied into the caller's string before release_node, because the view points into that node's
  // text.
  footnotes = after_line_at(text_of(footnotes_node), 0);
  release_node(footnotes_node);
  return true;
}

}  // namespace

WINDOW *find_footnotes_window()
{
  return get_internal_kivo_window(footnote_nodename);
}

NODE *make_footnotes_node(NODE *node)
{
  if (!node || !node->contents)
    return nullptr;
  std::string footnotes;
  if (!inline_footnotes(node, footnotes) && !separate_footnotes(node, footnotes))
    return nullptr;

  text_buffer text;
  text_buffer_printf(&text, _("*** Footnotes appearing in the node `%s' ***\n"),
                     node->nodename ? node->nodename : "");
  text_buffer_add_string(&text, footnotes.data(), footnotes.size());
  text_buffer_add_char(&text, '\0');
  NODE *result = new_node();
  result->contents = text.base;
  // The closing NUL is in the buffer but not in the node's length.
  result->nodelen = static_cast<long>(text.off - 1);
  name_internal_node(result, footnote_nodename);
  return result;
}

int kivo_get_or_remove_footnotes(WINDOW *window)
{
  WINDOW *footnotes_window = find_footnotes_window();
  if (window == footnotes_window)
    return 0;
  // The echo area shows the line being read, no node of a document.
  if (window == the_echo_area)
    return 1;
  NODE *footnotes = make_footnotes_node(window->node);
  if (!footnotes) {
    if (footnotes_window)
      kivo_delete_window_internal(footnotes_window);
    return 1;
  }

  if (!footnotes_window) {
    footnotes_window = window_split_off(window_last_in_chain(), footnotes);
    if (!footnotes_window) {
      // The node is in no window and its text is not yet registered with the collector, so it is
      // given up here.
      free_message_node(footnotes);
      if (auto_footnotes_p)
        inform_in_echo_area(_("Footnotes could not be displayed"));
      return 2;
    }
  }
  window_set_node_of_window(footnotes_window, footnotes);
  // The amount is a difference: 5 lines in a window of height 12 give -7. The line count has to be
  // that of the new footnotes, so the node is set first.
  window_change_window_height(footnotes_window,
                              static_cast<int>(footnotes_window->line_count) -
                                  footnotes_window->height);
  remember_window_and_node(footnotes_window, footnotes);
  add_gcable_pointer(footnotes->contents);
  return 0;
}

void footnotes_follow_node(WINDOW *window)
{
  // The result is dropped, so moving to a node without footnotes raises no error message.
  if (auto_footnotes_p)
    kivo_get_or_remove_footnotes(window);
}

void kivo_show_footnotes(WINDOW *window, int count, unsigned char)
{
  if (count < 0) {
    if (WINDOW *footnotes_window = find_footnotes_window())
      kivo_delete_window_internal(footnotes_window);
    return;
  }
  switch (kivo_get_or_remove_footnotes(window)) {
  case 1:
    kivo_error("%s", msg_no_foot_node);
    break;
  case 2:
    kivo_error("%s", msg_win_too_small);
    break;
  default:
    break;
  }
}
