/*
 * Defines the diagnostics' name pointer, null until startup sets it.
 */
#include "i18n.h"

const char *program_name = nullptr;
