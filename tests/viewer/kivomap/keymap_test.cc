// Binding key sequences in a root map: what replaces what, and the lists of
// sequences each command keeps for help.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keymap-probe.h"
#include "kivomap.h"

namespace {

using probe::bound_to;
using probe::sequences;
using strings = std::vector<std::string>;

// The slot of C-x in a map.
constexpr int control_x = '\030';

// Each test starts with its own root map and fills it through bind. The lists of recorded
// sequences hang off the commands in the shared function_doc_array, not off the map, so leftovers
// would reach later tests. TearDown therefore discards root and then expects all lists to be
// empty. A test that makes a further root has to discard it itself, since TearDown knows of root
// alone.
class Keymaps : public testing::Test {
protected:
  void TearDown() override
  {
    keymap_discard_keymap(root, nullptr);
    // Discarding a root takes every sequence under it off the lists.
    EXPECT_TRUE(probe::no_sequences_recorded());
  }
  void bind(const std::string &keys, const char *command)
  {
    // A null name gives a command entry without a function, which is how a key is unbound through
    // the same call.
    const KEYMAP_ENTRY entry{KE_COMMAND, command ? probe::command(command) : nullptr};
    EXPECT_EQ(keymap_bind_keyseq(root, keys.c_str(), &entry), 1) << keys;
  }

  Keymap root = keymap_make_keymap();
};

// The bytes around the letter range pin its ends: '@' comes just before 'A' and '[' just after
// 'Z'. The Meta forms are the same letters with the high bit set, so 'A' (0x41) becomes 0xc1.
// These default entries leave no records behind.
TEST_F(Keymaps, ANewMapSendsCapitalsToTheirLowerCaseKey)
{
  EXPECT_EQ(bound_to(root, "A"), "do-lowercase-version");
  EXPECT_EQ(bound_to(root, "Z"), "do-lowercase-version");
  EXPECT_EQ(bound_to(root, "\xc1"), "do-lowercase-version");  // M-A
  EXPECT_EQ(bound_to(root, "\xda"), "do-lowercase-version");  // M-Z
  EXPECT_EQ(bound_to(root, "a"), "(unbound)");
  EXPECT_EQ(bound_to(root, "@"), "(unbound)");
  EXPECT_EQ(bound_to(root, "["), "(unbound)");
  EXPECT_EQ(bound_to(root, "\xe1"), "(unbound)");  // M-a
  EXPECT_TRUE(probe::no_sequences_recorded());
}

// A null sequence and an empty one both return 0, where a binding that was made returns 1, as bind
// expects.
TEST_F(Keymaps, NothingToBindChangesNothing)
{
  const KEYMAP_ENTRY entry{KE_COMMAND, probe::command("quit")};
  EXPECT_EQ(keymap_bind_keyseq(root, nullptr, &entry), 0);
  EXPECT_EQ(keymap_bind_keyseq(root, "", &entry), 0);
  EXPECT_TRUE(probe::no_sequences_recorded());
}

// The slot for x can hold either a command or a map. Binding xy puts a map there, so quit loses
// its key and also its record, or help would list a key that no longer runs it.
TEST_F(Keymaps, ALongerSequenceTurnsABoundKeyIntoAPrefix)
{
  bind("x", "quit");
  bind("xy", "next-line");
  EXPECT_EQ(bound_to(root, "x"), "(prefix)");
  EXPECT_EQ(bound_to(root, "xy"), "next-line");
  EXPECT_EQ(sequences("quit", root), strings{});
  EXPECT_EQ(sequences("next-line", root), strings{"xy"});
  // The new map below x is made like any other.
  EXPECT_EQ(bound_to(root, "xY"), "do-lowercase-version");
}

// Binding x drops the whole map below it. The sequence xwv lies one map deeper than xy and xz, so
// the records go only if the discard descends into nested maps.
TEST_F(Keymaps, AShorterSequenceThrowsAwayTheLongerOnes)
{
  bind("xy", "next-line");
  bind("xz", "prev-line");
  bind("xwv", "prev-line");
  bind("x", "quit");
  EXPECT_EQ(bound_to(root, "x"), "quit");
  EXPECT_EQ(sequences("next-line", root), strings{});
  EXPECT_EQ(sequences("prev-line", root), strings{});
  EXPECT_EQ(sequences("quit", root), strings{"x"});
}

TEST_F(Keymaps, RebindingOneSequenceLeavesTheCommandsOtherSequences)
{
  // An octal escape takes at most three digits, so the x after it is a character of its own: this
  // is ESC x, and the next binding is C-x x.
  bind("\033x", "quit");
  bind("\030x", "quit");
  EXPECT_EQ(sequences("quit", root), (strings{"\030x", "\033x"}));
  bind("\033x", "next-line");
  EXPECT_EQ(sequences("quit", root), strings{"\030x"});
  EXPECT_EQ(sequences("next-line", root), strings{"\033x"});
  EXPECT_EQ(bound_to(root, "\030x"), "quit");
}

TEST_F(Keymaps, TheSameKeyInTwoPrefixMapsIsTwoSequences)
{
  // Both end in x: only the one whose path leads to the rebound entry goes.
  bind("\033x", "quit");
  // The path here is C-x ESC x, which ends in the same two keys as the first binding. Removing
  // records by their last key or by their tail would wrongly drop ESC x as well.
  bind("\030\033x", "quit");
  bind("\030\033x", "prev-line");
  EXPECT_EQ(sequences("quit", root), strings{"\033x"});
  EXPECT_EQ(bound_to(root, "\033x"), "quit");
}

TEST_F(Keymaps, BindingNoCommandUnbindsTheKey)
{
  bind("q", "quit");
  bind("q", nullptr);
  EXPECT_EQ(bound_to(root, "q"), "(unbound)");
  EXPECT_EQ(sequences("quit", root), strings{});
}

TEST_F(Keymaps, TheNewestSequenceComesFirst)
{
  bind("q", "quit");
  bind("\030\003", "quit");
  // A new map already has do-lowercase-version on Q. Binding over it replaces that entry, and the
  // new record goes to the front of the list.
  bind("Q", "quit");
  EXPECT_EQ(sequences("quit", root), (strings{"Q", "\030\003", "q"}));
}

// These two commands can be bound and looked up like others, but they leave no record. Replacing
// such a binding has to cope with finding nothing to remove, as the last step with quit shows.
TEST_F(Keymaps, CommandsBoundToManyKeysKeepNoSequences)
{
  bind("a", "echo-area-insert");
  bind("\033B", "do-lowercase-version");
  EXPECT_EQ(bound_to(root, "a"), "echo-area-insert");
  EXPECT_EQ(bound_to(root, "\033B"), "do-lowercase-version");
  EXPECT_TRUE(probe::no_sequences_recorded());
  bind("a", "quit");
  EXPECT_EQ(sequences("quit", root), strings{"a"});
}

// Both roots bind the same key to the same command, so quit holds two records with equal text that
// differ in their map. Rebinding q in root must remove the record for root and leave the one for
// other.
TEST_F(Keymaps, RootsKeepTheirSequencesApart)
{
  Keymap other = keymap_make_keymap();
  const KEYMAP_ENTRY quit{KE_COMMAND, probe::command("quit")};
  keymap_bind_keyseq(other, "q", &quit);
  bind("q", "quit");
  bind("q", "next-line");
  EXPECT_EQ(sequences("quit", other), strings{"q"});
  EXPECT_EQ(sequences("quit", root), strings{});
  keymap_discard_keymap(other, nullptr);
  EXPECT_EQ(sequences("quit", other), strings{});
}

TEST_F(Keymaps, ACopyIsDeepAndRecordsItsSequencesUnderTheNewRoot)
{
  bind("q", "quit");
  bind("\030\002x", "next-line");
  // With both root arguments null, the copy is a root itself and its sequences are recorded under
  // it.
  Keymap copy = keymap_copy_keymap(root, nullptr, nullptr);
  EXPECT_EQ(bound_to(copy, "q"), "quit");
  EXPECT_EQ(bound_to(copy, "\030\002x"), "next-line");
  EXPECT_EQ(sequences("next-line", copy), strings{"\030\002x"});
  // Different map pointers under C-x show that the nested map was copied too. Were it shared, the
  // rebinding below would destroy it for both roots.
  EXPECT_NE(probe::entry(copy, "\030")->keymap, probe::entry(root, "\030")->keymap);

  // Changing the original leaves the copy and its records alone.
  bind("\030", "quit");
  EXPECT_EQ(bound_to(copy, "\030\002x"), "next-line");
  EXPECT_EQ(sequences("next-line", copy), strings{"\030\002x"});
  EXPECT_EQ(sequences("next-line", root), strings{});
  keymap_discard_keymap(copy, nullptr);
}

TEST_F(Keymaps, ACopiedSubMapRecordsUnderTheRootGiven)
{
  bind("\030ab", "next-line");
  Keymap newroot = keymap_make_keymap();
  // The map copied is the one below C-x, yet the recorded sequence includes the C-x that leads to
  // it from root. The record is there before newroot has an entry for C-x.
  Keymap sub = keymap_copy_keymap(probe::entry(root, "\030")->keymap, root, newroot);
  EXPECT_EQ(sequences("next-line", newroot), strings{"\030ab"});
  // Linking the copy into newroot lets the next discard reach it and take its records away.
  newroot[control_x] = {KE_PREFIX, nullptr, sub};
  keymap_discard_keymap(newroot, nullptr);
  EXPECT_EQ(sequences("next-line", newroot), strings{});
  EXPECT_EQ(sequences("next-line", root), strings{"\030ab"});
}

TEST_F(Keymaps, DiscardingASubMapTakesOnlyItsSequences)
{
  bind("\030a", "quit");
  bind("\030\033b", "next-line");
  bind("q", "quit");
  Keymap sub = probe::entry(root, "\030")->keymap;
  keymap_discard_keymap(sub, root);
  // The slot still points to the map just discarded. It is cleared so that TearDown, discarding
  // root, does not follow it.
  root[control_x] = {};
  EXPECT_EQ(sequences("quit", root), strings{"q"});
  EXPECT_EQ(sequences("next-line", root), strings{});
}

}  // namespace
