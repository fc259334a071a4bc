// Globals that are never destroyed. Whatever such a global holds stays
// reachable until the program has ended, and nothing it holds is released
// while the program exits, when the other modules' globals that a release
// may reach could be gone already. A module's reset empties it instead.
#pragma once

#include <utility>

template <typename T, typename... Args>
T &lasting(Args &&...args)
{
  return *new T(std::forward<Args>(args)...);
}
