/*
 * Sets up process-wide state in one call; NAME's string must outlive its use.
 */
#include "program.h"

#include <clocale>

#include "i18n.h"
#include "install-paths.h"
#include "xalloc.h"

void program_init(const char *name)
{
  program_name = name;
  setlocale(LC_ALL, "");
  bindtextdomain(PACKAGE, kivo_localedir);
  textdomain(PACKAGE);
  xalloc_install_new_handler();
}
