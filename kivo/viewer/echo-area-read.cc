// Stand-ins for the line editor's entry points, until the editor is built:
// there is no line to prepare, and a message takes the whole echo area.
#include "echo-area-read.h"

#include "echo-area.h"

int echo_area_is_active = 0;
int kivo_aborted_echo_area = 0;
VFunction ea_last_executed_command = nullptr;
int echo_area_last_command_was_kill = 0;

void echo_area_read_reset()
{
  echo_area_is_active = 0;
  kivo_aborted_echo_area = 0;
  ea_last_executed_command = nullptr;
  echo_area_last_command_was_kill = 0;
}

void echo_area_prep_read() {}

void inform_in_echo_area(const char *message)
{
  window_message_in_echo_area("%s", message);
}
