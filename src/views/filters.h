#pragma once
// The two selectors above the unit list. The faction selector puts a shield in front
// of every unit of the chosen faction; the marking selector marks every row as a mod or
// stock unit, or as matching or not matching a filter expression. Neither hides rows,
// and neither is saved anywhere.
//
// Selector texts and items are file text (Windows-1251 bytes), as the settings file
// holds them.
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/workspace.h"

namespace vh {

// An editable selector above the unit list: its items, the chosen item and the text
// shown (the user may type a text that is no item).
struct Selector {
  std::vector<std::string> items;
  int index = -1;
  std::string text;
};

// Shield indices with a meaning of their own; the i-th faction of the list has shield i.
constexpr int kShieldNone = -1;
constexpr int kShieldNoFaction = 0;
constexpr int kShieldAllFactions = 1;

// The n-th field (from 0) of text split at sep. With fewer than n separators the
// result is the last field.
std::string GetSeparatedField(int n, std::string_view sep, std::string_view text);

// The shield of every row from the faction selector's current index and text; the
// large shield beside the selector (factionImage) follows when an item is chosen.
void ApplyFactionFilter(Workspace& ws, const Selector& faction, int& factionImage);
// The state mark of every row from the marking selector's current text. A number that
// does not convert is reported as an error and ends the marking; rows marked so far
// keep their new marks.
void ApplyMarkingFilter(Workspace& ws, const Selector& filter);

// A selector as the user changes it, by typing or by choosing an item (which shows
// the item's text): the index becomes that of the item equal to the text, or -1.
void TypeSelectorText(Selector& selector, std::string text);

// Whether a marking selector text is a filter expression: not "Нет фильтра" and with at
// least six commas (a shorter text leaves the marks as they are).
bool IsMarkingFilter(std::string_view text);
// The rows the marking filter last marked as matching (mark 3), in list order.
std::vector<std::size_t> MatchingRows(const Workspace& ws);
// The rows the faction filter last gave the shield of the faction at factionIndex or the
// all-factions shield, in list order; none for an index below 0.
std::vector<std::size_t> FactionRows(const Workspace& ws, int factionIndex);

// The message of a failed conversion, with the text (Windows-1251) as UTF-8.
std::string NotAFloatMessage(std::string_view text);

}  // namespace vh
