// User variables: the reader's settings that the user reads and changes by
// name while it runs (session-variables.h) and sets in the key file's
// variable section. Each names an integer of the module that uses it, where
// its default is set; the integer holds the index of one of the variable's
// choices, or a plain number.
#pragma once

#include <array>

#include "kivo-utils.h"

struct VARIABLE_ALIST {
  const char *name = nullptr;
  const char *doc = nullptr;  // English; translated when shown
  int *value = nullptr;
  // The texts of the values 0, 1, ..., null after the last; null for a
  // number.
  const char *const *choices = nullptr;
};

inline constexpr int KIVO_VARIABLE_COUNT = 13;
// The variables, then a row whose fields are all null. "scroll-behaviour"
// and "scroll-behavior" set one integer.
extern const std::array<VARIABLE_ALIST, KIVO_VARIABLE_COUNT + 1> kivo_variables;

// The variable named NAME exactly, or null.
const VARIABLE_ALIST *variable_named(const char *name);
// The text of the variable's current choice; for a variable with choices.
const char *variable_choice(const VARIABLE_ALIST *var);
// Sets a variable with choices to the one whose text is TEXT exactly;
// nothing changes when there is none.
void set_variable_choice(const VARIABLE_ALIST *var, const char *text);
// The completion items of a variable with choices, one per choice in order.
reference_list make_choice_completions_array(const VARIABLE_ALIST *var);
// The completion items of the variables' names, in table order.
reference_list make_variable_completions_array();

// Sets each variable the key file's variable section named, in file order
// (user_variable_settings, kivomap-file.h).
void set_variables_from_key_file();
// Sets the variable NAME from VALUE, as the key file gives it: the choice
// whose text is VALUE exactly, or the number VALUE starts with (0 when it
// starts with none). An unknown name, a text that is none of the choices
// and a number too big for an int change nothing.
void set_variable_to_value(const char *name, const char *value);
