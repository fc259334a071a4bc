// The command kill-node: the node to kill read with completion over the
// nodes the windows show.
#include "session-history-kill.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "echo-area-complete.h"
#include "i18n.h"
#include "session-history.h"
#include "string-printf.h"
#include "window.h"
#include "xalloc.h"

char *read_nodename_to_kill(WINDOW *window)
{
  const NODE *shown = active_window ? active_window->node : nullptr;
  const std::string name = shown && shown->nodename ? shown->nodename : "";
  const std::string prompt = string_printf(_("Kill node (%s): "), name.c_str());

  std::vector<const char *> labels;
  for (int i = 0; i < kivo_windows_index; i++) {
    const NODE *node = kivo_windows[i]->window->node;
    labels.push_back(node && node->nodename ? node->nodename : "");
  }
  REFERENCE **items = labels.empty() ? nullptr : completion_items_of_labels(labels);
  char *answer = kivo_read_completing_in_echo_area(window, prompt.c_str(), items);
  kivo_free_references(items);
  if (answer && !*answer) {
    free(answer);
    answer = xstrdup(name.c_str());
  }
  return answer;
}

void kivo_kill_node(WINDOW *window, int, unsigned char)
{
  char *nodename = read_nodename_to_kill(window);
  kill_node(window, nodename);
  free(nodename);
}
