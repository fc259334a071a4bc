#include "man.h"

// Manual pages are not shown as nodes yet, so none has references.
REFERENCE **xrefs_of_manpage(NODE *)
{
  return nullptr;
}
