// STAND-IN until search lands (see variables-stand-in.h).
#include "variables-stand-in.h"

int gc_compressed_files = 0;
int show_index_match = 1;
int min_search_length = 1;

void variables_stand_in_reset()
{
  gc_compressed_files = 0;
  show_index_match = 1;
  min_search_length = 1;
}
