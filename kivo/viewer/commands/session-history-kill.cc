// The command kill-node: the node to kill read with completion over the
// nodes the windows show.
#include "session-history-kill.h"

#include <string>
#include <vector>

#include "echo-area-complete.h"
#include "i18n.h"
#include "session-history.h"
#include "string-printf.h"
#include "window.h"
#include "xalloc.h"

owned_cstring read_nodename_to_kill(WINDOW *window)
{
  // The name is copied before the read, so the prompt and the default stay the same whatever the
  // active window shows by the time the read ends.
  const NODE *shown = active_window ? active_window->node : nullptr;
  const std::string name = shown && shown->nodename ? shown->nodename : "";
  const std::string prompt = string_printf(_("Kill node (%s): "), name.c_str());

  std::vector<const char *> labels;
  for (const KIVO_WINDOW *info : kivo_windows) {
    const NODE *node = info->window->node;
    labels.push_back(node && node->nodename ? node->nodename : "");
  }
  const reference_list items = completion_items_of_labels(labels, 10);
  owned_cstring answer = kivo_read_completing_in_echo_area(window, prompt.c_str(), items.data());
  // Null, an aborted read, passes through untouched; the default may itself be empty.
  if (answer && !*answer)
    answer.reset(xstrdup(name.c_str()));
  return answer;
}

void kivo_kill_node(WINDOW *window, int, unsigned char)
{
  // The temporary owning the answer lives until kill_node returns, which gets null after an
  // aborted read.
  kill_node(window, read_nodename_to_kill(window).get());
}
