/*
 * Asks for a variable by name in the echo area, then either shows it or asks for its new value.
 * Both commands go through read_variable_name and stop when it gives null; set_variable then
 * branches on whether the variable has choices. A new value is stored through the variable's
 * pointer, straight into the integer its module uses.
 */
#include "session-variables.h"

#include <optional>
#include <string>

#include "decimal.h"
#include "echo-area-complete.h"
#include "echo-area-read.h"
#include "echo-area.h"
#include "i18n.h"
#include "session-dispatch.h"
#include "session-error.h"
#include "string-printf.h"
#include "variables.h"
#include "window.h"

namespace {

void set_number(const VARIABLE_ALIST *var, int count)
{
  // A count of 1 without kivo_explicit_arg is taken as no count: with a current value of 5 the
  // prompt then offers 5, while a count of 4 makes it offer 4.
  const int offered = kivo_explicit_arg || count != 1 ? count : *var->value;
  const std::string prompt = string_printf(_("Set %s to value (%d): "), var->name, offered);
  const owned_cstring line = kivo_read_in_echo_area(active_window, prompt.c_str());
  // Clearing would wipe out an error that was just printed there.
  if (!kivo_error_was_printed)
    window_clear_echo_area();
  if (!line)
    return;
  canonicalize_whitespace(line.get());
  // An empty line accepts the number offered; "12abc" gives 12 and "abc" gives 0.
  const std::optional<int> number = *line ? leading_decimal(line.get()) : offered;
  if (number)
    *var->value = *number;
  else
    kivo_error(_("`%s' is out of range for %s."), line.get(), var->name);
}

void set_choice(const VARIABLE_ALIST *var, WINDOW *window)
{
  const reference_list items = make_choice_completions_array(var);
  const std::string prompt = string_printf(_("Set %s to value (%s): "), var->name, variable_choice(var));
  const owned_cstring line = kivo_read_completing_in_echo_area(window, prompt.c_str(), items.data());
  if (!echo_area_is_active)
    window_clear_echo_area();
  if (!line) {
    kivo_abort_key(active_window, 0, 0);
    return;
  }
  set_variable_choice(var, line.get());
}

}  // namespace

const VARIABLE_ALIST *read_variable_name(const char *prompt, WINDOW *window)
{
  const reference_list items = make_variable_completions_array();
  const owned_cstring line = kivo_read_completing_in_echo_area(window, prompt, items.data());
  if (!echo_area_is_active)
    window_clear_echo_area();
  if (!line) {
    kivo_abort_key(active_window, 0, 0);
    return nullptr;
  }
  return *line ? variable_named(line.get()) : nullptr;
}

void describe_variable(WINDOW *window, int, unsigned char)
{
  const VARIABLE_ALIST *var = read_variable_name(_("Describe variable: "), window);
  if (!var)
    return;
  const std::string text =
      var->choices ? string_printf(_("%s (%s): %s."), var->name, variable_choice(var), _(var->doc))
                   : string_printf(_("%s (%d): %s."), var->name, *var->value, _(var->doc));
  // Passed as an argument, so that a percent sign in the text is not read as a format.
  window_message_in_echo_area("%s", text.c_str());
}

void set_variable(WINDOW *window, int count, unsigned char)
{
  const VARIABLE_ALIST *var = read_variable_name(_("Set variable: "), window);
  if (!var)
    return;
  if (var->choices)
    set_choice(var, window);
  else
    set_number(var, count);
}
