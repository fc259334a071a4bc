/*
 * Resets the echo area's reads, kill ring and completions, one after another.
 */
#include "echo-area-reset.h"

#include "echo-area-complete.h"
#include "echo-area-edit.h"
#include "echo-area-read.h"

void kivo_echo_area_reset()
{
  echo_area_read_reset();
  echo_area_kill_ring_reset();
  echo_area_completion_reset();
}
