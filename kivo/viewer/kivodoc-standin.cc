// STAND-IN, to be removed when kivodoc.cc lands: key names without the
// terminal's special keys, and command references without widths or
// numeric arguments.
#include "kivodoc-standin.h"

#include <cctype>
#include <cstring>
#include <string>

#include "kivomap.h"
#include "xalloc.h"

namespace {

// Meta is peeled off by a recursive call: 225 gives "M-" and the name of 97, so "M-a".
std::string key_name(unsigned char key)
{
  if (key > 128)
    return "M-" + key_name(static_cast<unsigned char>(key - 128));
  // These come before the control range, where 9 would be named "C-i" instead of "TAB".
  switch (key) {
  case '\t': return "TAB";
  case '\n': return "LFD";
  case '\r': return "RET";
  case 033: return "ESC";
  case ' ': return "SPC";
  case 0177: return "DEL";
  default: break;
  }
  if (key < 32)
    return std::string("C-") + static_cast<char>(tolower(key + 64));
  return std::string(1, static_cast<char>(key));
}

// The first record for the document-window map wins, and its text is copied out of the shared key
// buffer; a name without such a record gives an empty text.
std::string keys_of(const char *name)
{
  for (KivoCommand &command : function_doc_array)
    if (command.func_name && strcmp(command.func_name, name) == 0)
      for (FUNCTION_KEYSEQ *seq = command.keys; seq; seq = seq->next)
        if (seq->map == kivo_keymap)
          return pretty_keyseq(seq->keyseq.c_str());
  return "";
}

std::string keyseq_rep;
char *result = nullptr;

}  // namespace

char *pretty_keyseq(const char *keyseq)
{
  keyseq_rep.clear();
  for (const char *at = keyseq; *at; at++) {
    if (at != keyseq)
      keyseq_rep += ' ';
    keyseq_rep += key_name(static_cast<unsigned char>(*at));
  }
  return keyseq_rep.data();
}

char *replace_in_documentation(const char *string, int)
{
  std::string text;
  for (const char *at = string; *at; at++) {
    // Without a closing bracket the backslash is copied as an ordinary character.
    const char *end = at[0] == '\\' && at[1] == '[' ? strchr(at, ']') : nullptr;
    if (!end) {
      text += *at;
      continue;
    }
    text += keys_of(std::string(at + 2, end).c_str());
    at = end;
  }
  // Freed only now, since STRING may be the text returned by the previous call.
  free(result);
  result = xstrdup(text.c_str());
  return result;
}
