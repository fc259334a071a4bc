// The mode line under each window: which node of which file it shows, how
// many lines that node has and where the window stands in it.
#include <cstdlib>
#include <cstring>
#include <string>

#include "i18n.h"
#include "kivo-utils.h"
#include "mbchar.h"
#include "string-printf.h"
#include "window.h"
#include "xalloc.h"

namespace {

// "All", "Top", "Bot" or how far down the window's top line is.
std::string location(const WINDOW *win)
{
  long remaining = win->line_count - win->pagetop;
  if (win->pagetop == 0)
    return remaining <= win->height ? "All" : "Top";
  if (remaining <= win->height)
    return "Bot";
  float fraction = static_cast<float>(win->pagetop) / static_cast<float>(win->line_count);
  return string_printf("%2d%%", static_cast<int>(fraction * 100));
}

// Bytes of text that fit in width columns' worth of bytes without cutting a
// character in two.
size_t fitting_bytes(const std::string &text, size_t width)
{
  if (text.size() <= width)
    return text.size();
  size_t fits = 0;
  mbi_iterator_t iter;
  for (mbi_init(iter, text.data(), text.size()); mbi_avail(iter); mbi_advance(iter)) {
    size_t end = iter.cur.ptr + iter.cur.bytes - text.data();
    if (end > width)
      break;
    fits = end;
  }
  return fits;
}

}  // namespace

void window_make_modeline(WINDOW *win)
{
  if (win->flags & WF_NO_MODELINE)
    return;
  const NODE *node = win->node;
  const char *nodename = "*no node*";
  const char *filename = "*no file*";
  const char *document = filename;
  bool split = false;
  bool stale = false;
  if (node) {
    if (node->nodename)
      nodename = node->nodename;
    if (node->filename)
      filename = filename_non_directory(node->filename);
    if (const char *file = node_document(node))
      document = filename_non_directory(file);
    split = node->parent != nullptr;
    stale = node->flags & NF_TAGS_STALE;
  }
  const char *wrap = (win->flags & WF_TRUNCATE) ? "$" : "-";
  int lines = static_cast<int>(win->line_count);
  std::string where = location(win);

  std::string line;
  if (!split && !*filename) {
    line = string_printf(_("-%s---Kivo: %s, %d lines --%s--"), wrap, nodename, lines, where.c_str());
  } else {
    const char *compressed = (node && (node->flags & NF_COMPRESSED)) ? "zz" : "--";
    line = string_printf(_("-%s%s-Kivo: (%s)%s, %d lines --%s--"), wrap, compressed,
                  document, nodename, lines, where.c_str());
  }
  if (split)
    line += string_printf(_(" Subfile: %s"), filename);
  if (stale)
    line += _("--*** Tags out of Date ***");

  size_t width = win->width > 0 ? win->width : 0;
  // The buffer follows the width even of a window resized by hand.
  win->modeline = static_cast<char *>(xrealloc(win->modeline, width + 1));
  line.resize(fitting_bytes(line, width));
  if (line.size() < width)
    line.append(width - line.size(), '-');
  memcpy(win->modeline, line.c_str(), line.size() + 1);
}
