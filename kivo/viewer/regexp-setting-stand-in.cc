// STAND-IN until windows lands (see regexp-setting-stand-in.h).
#include "regexp-setting-stand-in.h"

int use_regex = 1;

void regexp_setting_stand_in_reset()
{
  use_regex = 1;
}
