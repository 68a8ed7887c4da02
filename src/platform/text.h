#pragma once
// Small text helpers shared by the file passes.
#include <string>
#include <string_view>
#include <vector>

namespace vh {

// How many times sub occurs in text, matches allowed to overlap ("aa" twice in "aaa").
int countOccurrences(std::string_view sub, std::string_view text);

bool startsWith(std::string_view text, std::string_view prefix);
bool contains(std::string_view text, std::string_view part);
// Blanks and control characters at both ends removed (the platform's Trim).
std::string_view trimBlanks(std::string_view text);

}  // namespace vh
