/*
 * Replaces home-directory shorthand in strings. tilde_expand copies the text between tilde words
 * unchanged, cuts out each word and passes it to tilde_expand_word, which looks up the directory
 * and returns heap memory for its caller to free. The three globals steer where words begin and
 * end and what happens to an unknown user.
 */
#include "tilde.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "xalloc.h"

namespace {

constexpr const char *default_prefixes[] = {" ~", "\t~", nullptr};
constexpr const char *default_suffixes[] = {" ", "\n", nullptr};

// Where the next "~word" of STRING begins (its '~'), or the end of STRING.
size_t tilde_find_prefix(const char *string)
{
  if (string[0] == '~')
    return 0;
  // The last byte of a matched prefix is taken to be the '~': in "a ~b" the prefix " ~" matches at
  // 1, so the result is 1 + 2 - 1 = 2.
  for (size_t i = 0; string[i]; i++)
    for (const char *const *prefix = tilde_additional_prefixes; *prefix; prefix++)
      if (strncmp(string + i, *prefix, strlen(*prefix)) == 0)
        return i + strlen(*prefix) - 1;
  return strlen(string);
}

// The length of the "~word" at the start of STRING; the '~' is its own.
size_t tilde_find_suffix(const char *string)
{
  // For "~ann/x y" this gives 4, so tilde_expand looks up "~ann" alone and copies "/x y" on its
  // next round.
  size_t i = 1;
  for (; string[i] && string[i] != '/'; i++)
    for (const char *const *suffix = tilde_additional_suffixes; *suffix; suffix++)
      if (strncmp(string + i, *suffix, strlen(*suffix)) == 0)
        return i;
  return i;
}

const char *own_home_directory()
{
  if (const char *home = getenv("HOME"))
    return home;
  // The entry belongs to the C library and a later lookup may overwrite it, so the caller copies
  // the directory at once.
  const struct passwd *entry = getpwuid(getuid());
  return entry ? entry->pw_dir : nullptr;
}

}  // namespace

const char *const *tilde_additional_prefixes = default_prefixes;
const char *const *tilde_additional_suffixes = default_suffixes;
char *(*tilde_expansion_failure_hook)(const char *username) = nullptr;

void tilde_reset_settings()
{
  tilde_additional_prefixes = default_prefixes;
  tilde_additional_suffixes = default_suffixes;
  tilde_expansion_failure_hook = nullptr;
}

char *tilde_expand_word(const char *filename)
{
  if (!filename)
    return nullptr;
  if (filename[0] != '~')
    return xstrdup(filename);

  const char *rest = filename + 1 + strcspn(filename + 1, "/");
  std::string username(filename + 1, rest);
  std::string expanded;
  if (username.empty()) {
    const char *home = own_home_directory();
    expanded = home ? home : "";
  } else if (const struct passwd *entry = getpwnam(username.c_str())) {
    expanded = entry->pw_dir;
  } else if (char *replacement = tilde_expansion_failure_hook
                                     ? tilde_expansion_failure_hook(username.c_str())
                                     : nullptr) {
    expanded = replacement;
    // The hook hands over ownership, so its string must come from malloc.
    free(replacement);
  } else {
    return xstrdup(filename);
  }
  return xstrdup((expanded + rest).c_str());
}

char *tilde_expand(const char *string)
{
  std::string result;
  while (*string) {
    size_t start = tilde_find_prefix(string);
    result.append(string, start);
    string += start;
    if (!*string)
      break;
    size_t end = tilde_find_suffix(string);
    std::string word(string, end);
    char *expansion = tilde_expand_word(word.c_str());
    result += expansion;
    free(expansion);
    string += end;
  }
  return xstrdup(result.c_str());
}
