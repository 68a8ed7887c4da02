#pragma once
// What a load saw beside the unit records, kept for the roster check so that the check
// never reads the disk again: the keys each companion file holds, and the files of the
// units' sets that cannot be read. A load starts it afresh; saving a companion file
// brings that file's keys up to date.
#include <string>
#include <unordered_map>
#include <vector>

#include "filesets/filetrouble.h"

namespace vh {

struct CompanionKeys {
  bool present = false;   // the file was there and opened
  bool complete = false;  // and was read to its end
  std::vector<std::string> keys;  // the unit name of every entry, in file order (file text)
};

struct LoadRecord {
  CompanionKeys descriptions;  // NAME of ["NAME_desc"]
  CompanionKeys screenNames;   // NAME of ["NAME_Singular"]
  CompanionKeys groupNames;    // NAME of ["NAME_Plural"]
  CompanionKeys deadPages;     // the name lines the reader looked at
  // The files of the units' sets that cannot be read, by their paths as the sets list them.
  std::unordered_map<std::string, UnitFileTrouble> unitFileTroubles;
};

}  // namespace vh
