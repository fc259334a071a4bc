// The user's compiled key file: found through KIVOKEY or as $HOME/.kivo,
// checked, and its sections kept; then key sections are bound into maps and
// variable settings kept for the user variables. The built-in key tables
// are bound through the same section reader.
#pragma once

#include <string>
#include <vector>

#include "kivomap.h"

// The sections of the file read, pointing into its contents (first byte:
// the stop flag of a key section); a length of 0 means none.
extern const unsigned char *user_kivo_keys;
extern unsigned user_kivo_keys_len;
extern const unsigned char *user_ea_keys;
extern unsigned user_ea_keys_len;
extern const unsigned char *user_vars;
extern unsigned user_vars_len;

// One setting of the variable section, in file order.
struct VARIABLE_SETTING {
  std::string name;
  std::string value;  // possibly empty
};
// What section_to_vars read, in file order.
extern std::vector<VARIABLE_SETTING> user_variable_settings;

// Finds, reads and checks the file and keeps its sections: 1 only when every
// check passed. A missing file is silent; every other failure is reported
// (kivo_error), and the sections kept before a bad one stay. Reading again
// forgets what an earlier read kept.
int fetch_user_maps();

// Binds every entry of the key section TABLE into the root MAP, skipping
// entries that name a terminal key the terminal lacks; reports an entry cut
// short. 1 when the section's stop flag is 0.
int section_to_keymaps(Keymap map, const unsigned char *table, unsigned len);

// Reads the name and value pairs of a variable section into
// user_variable_settings, for the session start to set the user variables
// they name; reports a pair cut short.
void section_to_vars(const unsigned char *table, unsigned len);

// Turns one stored key sequence into the bytes the terminal sends, keeping
// at most DLEN of them in DST: 0 when it names a terminal key the terminal
// lacks.
int decode_keys(const unsigned char *src, unsigned slen, std::string &dst, unsigned dlen);

// Forgets the file read and what its variable section held, for tests.
void kivomap_reset_key_file();
