#include "session-execute.h"

#include <optional>
#include <string>

#include "decimal.h"
#include "display.h"
#include "doc.h"
#include "echo-area-complete.h"
#include "echo-area-read.h"
#include "echo-area.h"
#include "i18n.h"
#include "kivodoc.h"
#include "kivomap.h"
#include "session-dispatch.h"
#include "session-error.h"
#include "string-printf.h"
#include "terminal.h"
#include "window.h"

namespace {

constexpr int EXECUTE_COMMAND = kivo_command_code("execute-command");
static_assert(EXECUTE_COMMAND < KIVO_COMMAND_COUNT);

// The height typed at the prompt, the current one for an empty line; none
// when the read was aborted (the abort has run) or the number is too big
// for an int.
struct height_answer {
  bool aborted = false;
  std::optional<int> height;
};

height_answer ask_for_height(WINDOW *window, int count)
{
  const std::string prompt = string_printf(_("Set screen height to (%d): "), screenheight);
  const owned_cstring line = kivo_read_in_echo_area(window, prompt.c_str());
  if (!line) {
    kivo_abort_key(active_window, count, 0);
    return {true, std::nullopt};
  }
  height_answer answer{false, *line ? leading_decimal(line.get()) : screenheight};
  if (!echo_area_is_active)
    window_clear_echo_area();
  return answer;
}

}  // namespace

owned_cstring read_function_name(const char *prompt, WINDOW *window)
{
  const reference_list items = completion_items_of_labels(kivo_command_names, 200);
  owned_cstring line = kivo_read_completing_in_echo_area(window, prompt, items.data());
  if (!echo_area_is_active)
    window_clear_echo_area();
  return line;
}

void describe_command(WINDOW *window, int count, unsigned char key)
{
  const owned_cstring name = read_function_name(_("Describe command: "), window);
  if (!name) {
    kivo_abort_key(active_window, count, key);
    return;
  }
  if (const KivoCommand *cmd = *name ? named_function(name.get()) : nullptr)
    window_message_in_echo_area("%s: %s.", name.get(), function_documentation(cmd));
}

void kivo_execute_command(WINDOW *window, int count, unsigned char key)
{
  const std::string keys = where_is(kivo_keymap, &function_doc_array[EXECUTE_COMMAND]);
  const std::string prompt = kivo_explicit_arg || count != 1
                                 ? string_printf("%d %s ", count, keys.c_str())
                                 : keys + " ";
  const owned_cstring name = read_function_name(prompt.c_str(), window);
  if (!name) {
    kivo_abort_key(active_window, count, key);
    return;
  }
  const KivoCommand *cmd = *name ? named_function(name.get()) : nullptr;
  if (cmd && kivo_command_may_run_in(cmd, active_window))
    cmd->func(active_window, count, 0);
}

void set_screen_height(WINDOW *window, int count, unsigned char)
{
  const int old_height = screenheight;
  std::optional<int> new_height = count;
  if (!kivo_explicit_arg && count == 1) {
    const height_answer answer = ask_for_height(window, count);
    if (answer.aborted)
      return;
    new_height = answer.height;
  }
  // Without a row for the echo area the layout would put it above the
  // screen; beyond what a terminal can have the screen image would only
  // exhaust memory.
  if (!new_height || *new_height < MIN_SCREEN_HEIGHT || *new_height > MAX_SCREEN_HEIGHT) {
    kivo_error(_("The screen height must be from %d to %d."), MIN_SCREEN_HEIGHT, MAX_SCREEN_HEIGHT);
    return;
  }
  terminal_clear_screen();
  display_clear_display(the_display);
  screenheight = *new_height;
  if (screenheight == old_height) {
    window_mark_chain(windows, WF_REDRAW);
    display_update_display(windows);
    return;
  }
  display_initialize_display(screenwidth, screenheight);
  window_new_screen_size(screenwidth, screenheight);
}
