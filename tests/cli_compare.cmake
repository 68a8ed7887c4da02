# compare and take on two copies of the sample: the lines in their order, diff's exit
# statuses, taking values and a unit over, and the other copy left as it was.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${SAMPLE}/ DESTINATION ${WORK}/mine)
file(COPY ${SAMPLE}/ DESTINATION ${WORK}/theirs)
set(mine ${WORK}/mine/crusaders_unit_prod11.txt)
set(theirs ${WORK}/theirs/crusaders_unit_prod11.txt)
set(cli ${CLI} --settings ${SAMPLE}/RUDad.INI)

include(${CMAKE_CURRENT_LIST_DIR}/cli_run.cmake)

run(0 compare ${mine} ${theirs})
if(NOT out STREQUAL "")
  message(FATAL_ERROR "two copies differ:\n${out}")
endif()

# Their copy: a cost and two parameters, a description and dead-page lines, a new unit;
# mine: a unit renamed in its field 0 only.
run(0 bulk ${theirs} --units Copper_Lancers --set 2=999 --save)
run(0 bulk ${theirs} --units Copper_Lancers,Marrow_Levy --add-param MELEE_BONUS=1 --save)
run(0 duplicate ${theirs} Marrow_Levy New_Levy --save)
file(READ ${WORK}/theirs/Loc/Eng/Descriptions.txt text)
string(REPLACE "Light lancers of the copper roads" "Heavy lancers" text "${text}")
file(WRITE ${WORK}/theirs/Loc/Eng/Descriptions.txt "${text}")
file(READ "${WORK}/theirs/Textures/Men/deadpage coords.txt" text)
string(REPLACE "480 72 120 24" "480 96 120 24" text "${text}")
file(WRITE "${WORK}/theirs/Textures/Men/deadpage coords.txt" "${text}")
file(WRITE ${WORK}/rename.txt "select Thornwall_Pikes\nset 0 Thornwall_Renamed\nsave\n")
run(0 apply ${mine} ${WORK}/rename.txt)
file(GLOB_RECURSE their_files ${WORK}/theirs/*)
set(their_bytes "")
foreach(f ${their_files})
  file(MD5 ${f} sum)
  string(APPEND their_bytes "${f} ${sum}\n")
endforeach()

set(copper_dead "480 0 120 24|480 24 120 24|480 48 120 24")
set(expected
  "~\tMarrow_Levy\tMELEE_BONUS\t4\t5\n"
  "-\tThornwall_Renamed\n"
  "~\tCopper_Lancers\t2\t800\t999\n"
  "~\tCopper_Lancers\tMELEE_BONUS\t3\t4\n"
  "~\tCopper_Lancers\tdescription\tLight lancers of the copper roads, named for the colour of their scale coats.\tHeavy lancers, named for the colour of their scale coats.\n"
  "~\tCopper_Lancers\tdeadpage\t${copper_dead}|480 72 120 24\t${copper_dead}|480 96 120 24\n"
  "+\tThornwall_Pikes\n"
  "+\tNew_Levy\n")
string(CONCAT expected ${expected})
run(1 compare ${mine} ${theirs})
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "compare printed:\n${out}\nexpected:\n${expected}")
endif()
# Their unit file alone, without its companion files: the texts are not compared (they
# are not known there), and the warning names the missing files.
file(COPY ${theirs} DESTINATION ${WORK}/bare)
run(1 compare ${mine} ${WORK}/bare/crusaders_unit_prod11.txt)
if(NOT out STREQUAL "~\tMarrow_Levy\tMELEE_BONUS\t4\t5\n-\tThornwall_Renamed\n~\tCopper_Lancers\t2\t800\t999\n~\tCopper_Lancers\tMELEE_BONUS\t3\t4\n+\tThornwall_Pikes\n+\tNew_Levy\n"
   OR NOT err MATCHES "names.txt\\\": экранные имена и имена групп не сравниваются")
  message(FATAL_ERROR "compare with a bare unit file printed:\n${out}\n${err}")
endif()
# The same file on both sides differs in nothing; taking from it saves nothing.
run(0 compare ${mine} ${mine})
file(MD5 ${WORK}/mine/crusaders_unit_prod11.old backup_before)
run(0 take ${mine} ${mine} Copper_Lancers --save)
file(MD5 ${WORK}/mine/crusaders_unit_prod11.old backup_after)
if(NOT out STREQUAL "" OR NOT backup_before STREQUAL backup_after)
  message(FATAL_ERROR "take from the same file printed or saved:\n${out}")
endif()

# The other way round, with the other copy's settings given.
run(1 compare ${theirs} ${mine} --other-settings ${WORK}/mine/RUDad.INI)
if(NOT out MATCHES "^~\tMarrow_Levy\tMELEE_BONUS\t5\t4\n-\tThornwall_Pikes\n" OR NOT out MATCHES "\n-\tNew_Levy\n\\+\tThornwall_Renamed\n$")
  message(FATAL_ERROR "compare the other way printed:\n${out}")
endif()

# Trouble: a usage error, or a roster that cannot be read, prints no line and exits 2.
execute_process(COMMAND mkfifo ${WORK}/fifo)
foreach(args "${mine}" "${mine};${theirs};--frob" "${mine};${WORK}/nothing.txt" "${mine};${WORK}/theirs" "${mine};${WORK}/fifo"
             "${mine};${theirs};--other-settings;${WORK}/nothing.ini")
  run(2 compare ${args})
  if(NOT out STREQUAL "")
    message(FATAL_ERROR "compare ${args} printed:\n${out}")
  endif()
endforeach()

# take: the named targets only, nothing written without --save.
file(READ ${mine} before)
run(0 take ${mine} ${theirs} Copper_Lancers 2 description 7)
if(NOT out STREQUAL "~\tCopper_Lancers\t2\t800\t999\n~\tCopper_Lancers\tdescription\tLight lancers of the copper roads, named for the colour of their scale coats.\tHeavy lancers, named for the colour of their scale coats.\n"
   OR NOT err MATCHES "Copper_Lancers\t7\tпропущен: такого различия нет\n")
  message(FATAL_ERROR "take with targets printed:\n${out}\n${err}")
endif()
file(READ ${mine} now)
if(NOT now STREQUAL before)
  message(FATAL_ERROR "take without --save wrote the unit file")
endif()
# Everything of a unit, and a unit only there, saved.
run(0 take ${mine} ${theirs} Copper_Lancers --save)
if(NOT out MATCHES "^~\tCopper_Lancers\t2\t800\t999\n~\tCopper_Lancers\tMELEE_BONUS\t3\t4\n~\tCopper_Lancers\tdescription\t[^\n]*\n~\tCopper_Lancers\tdeadpage\t[^\n]*\n$")
  message(FATAL_ERROR "take of a unit printed:\n${out}")
endif()
run(0 take ${mine} ${theirs} New_Levy --save)
if(NOT out STREQUAL "+\tNew_Levy\n")
  message(FATAL_ERROR "take of a new unit printed:\n${out}")
endif()
run(1 compare ${mine} ${theirs})
if(NOT out STREQUAL "~\tMarrow_Levy\tMELEE_BONUS\t4\t5\n-\tThornwall_Renamed\n+\tThornwall_Pikes\n")
  message(FATAL_ERROR "compare after take printed:\n${out}")
endif()
# A unit taken already has nothing more to take; usage errors exit 2.
run(0 take ${mine} ${theirs} New_Levy)
if(NOT out STREQUAL "")
  message(FATAL_ERROR "a unit taken twice:\n${out}")
endif()
foreach(args "${mine};${theirs}" "${mine};${theirs};Nobody" "${mine};${theirs};Copper_Lancers;not-a-target"
             "${mine};${theirs};Copper_Lancers;--frob")
  run(2 take ${args})
endforeach()

set(now_bytes "")
foreach(f ${their_files})
  file(MD5 ${f} sum)
  string(APPEND now_bytes "${f} ${sum}\n")
endforeach()
file(GLOB_RECURSE now_files ${WORK}/theirs/*)
if(NOT now_bytes STREQUAL their_bytes OR NOT now_files STREQUAL their_files)
  message(FATAL_ERROR "compare or take changed the other copy")
endif()

# A unit there whose name the name rule refuses is never added: exit 1, a reason, nothing
# written.
file(READ ${theirs} text)
string(REPLACE "\nNew_Levy\t" "\nCON\t" text "${text}")
file(WRITE ${theirs} "${text}")
file(MD5 ${mine} before)
run(1 take ${mine} ${theirs} CON --save)
file(MD5 ${mine} after)
if(NOT out STREQUAL "" OR NOT err MATCHES "\\+\tCON\tне взято: [^\n]*CON, NUL" OR NOT before STREQUAL after)
  message(FATAL_ERROR "take of a unit named CON printed:\n${out}\n${err}")
endif()
