// STAND-IN until windows and search land (see variables-stand-in.h).
#include "variables-stand-in.h"

int auto_tiling_p = 0;
int gc_compressed_files = 0;
int show_index_match = 1;
int min_search_length = 1;

void variables_stand_in_reset()
{
  auto_tiling_p = 0;
  gc_compressed_files = 0;
  show_index_match = 1;
  min_search_length = 1;
}
