// The mode line under each window: which node of which file it shows, how
// many lines that node has and where the window stands in it.
#include <cstdlib>
#include <cstring>
#include <string>

#include "display-layout.h"
#include "i18n.h"
#include "kivo-utils.h"
#include "string-printf.h"
#include "window.h"
#include "xalloc.h"

namespace {

// "All", "Top", "Bot" or how far down the window's top line is.
std::string location(const WINDOW *win)
{
  window_index remaining = win->line_count - win->pagetop;
  if (win->pagetop == 0)
    return remaining <= win->height ? "All" : "Top";
  if (remaining <= win->height)
    return "Bot";
  float fraction = static_cast<float>(win->pagetop) / static_cast<float>(win->line_count);
  return string_printf("%2d%%", static_cast<int>(fraction * 100));
}

}  // namespace

void window_make_modeline(WINDOW *win)
{
  if (win->flags & WF_NO_MODELINE)
    return;
  const NODE *node = win->node;
  // Names come from documents: shown as node text shows them, so that no
  // byte of theirs reaches the terminal as a control.
  std::string nodename = "*no node*";
  std::string filename = "*no file*";
  std::string document = filename;
  bool split = false;
  bool stale = false;
  if (node) {
    if (node->nodename)
      nodename = printed_name(node->nodename);
    if (node->filename)
      filename = printed_name(filename_non_directory(node->filename));
    if (const char *file = node_document(node))
      document = printed_name(filename_non_directory(file));
    split = node->parent != nullptr;
    stale = node->flags & NF_TAGS_STALE;
  }
  const char *wrap = (win->flags & WF_TRUNCATE) ? "$" : "-";
  int lines = static_cast<int>(win->line_count);
  std::string where = location(win);

  std::string line;
  if (!split && filename.empty()) {
    line = string_printf(_("-%s---Kivo: %s, %d lines --%s--"), wrap, nodename.c_str(), lines,
                         where.c_str());
  } else {
    const char *compressed = (node && (node->flags & NF_COMPRESSED)) ? "zz" : "--";
    line = string_printf(_("-%s%s-Kivo: (%s)%s, %d lines --%s--"), wrap, compressed,
                         document.c_str(), nodename.c_str(), lines, where.c_str());
  }
  if (split)
    line += string_printf(_(" Subfile: %s"), filename.c_str());
  if (stale)
    line += _("--*** Tags out of Date ***");

  // Cut and padded by columns: a wide character that would cross the edge
  // gives way to the padding.
  window_index width = win->width > 0 ? win->width : 0;
  window_index columns;
  line.resize(leading_bytes_within(line, width, &columns));
  line.append(static_cast<size_t>(width - columns), '-');
  // The buffer follows the text, which may take more bytes than columns.
  win->modeline = static_cast<char *>(xrealloc(win->modeline, line.size() + 1));
  memcpy(win->modeline, line.c_str(), line.size() + 1);
}
