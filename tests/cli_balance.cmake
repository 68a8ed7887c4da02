# Balancing from a script on a copy of the sample: bulk by names, faction and filter,
# its usage errors, and apply scripts, one of them stopped by a line it cannot run.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${SAMPLE}/ DESTINATION ${WORK}/game)
set(units ${WORK}/game/crusaders_unit_prod11.txt)
set(cli ${CLI} --settings ${SAMPLE}/RUDad.INI)
file(READ ${units} original)

function(expect_unchanged what)
  file(READ ${units} now)
  if(NOT now STREQUAL original)
    message(FATAL_ERROR "${what} wrote the unit file")
  endif()
endfunction()

# Names: list order, NAME TARGET OLD NEW; nothing saved without --save.
execute_process(COMMAND ${cli} bulk ${units} --units Copper_Lancers,Ashford_Spearmen --add 2=10
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "Ashford_Spearmen\t2\t825\t835\nCopper_Lancers\t2\t800\t810\n")
  message(FATAL_ERROR "bulk --units: ${rc}\n${out}${err}")
endif()
expect_unchanged("bulk without --save")

# Faction: the faction's units and the all-factions units, never a NO_FACTION unit; the
# units whose value stays are reported on stderr.
execute_process(COMMAND ${cli} bulk ${units} --faction VALDRIC --scale-param MELEE_BONUS=2 --dry-run
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^Greyhill_Archers\tMELEE_BONUS\t-2\t-4\nMarrow_Levy\tMELEE_BONUS\t4\t8\n"
   OR NOT out MATCHES "\nGilded_Hussars\tMELEE_BONUS\t5\t10\n$" OR out MATCHES "Saltmarsh_Militia|Thornwall_Pikes"
   OR NOT err MATCHES "Ashford_Spearmen\tMELEE_BONUS\tпропущен: значение не меняется\n")
  message(FATAL_ERROR "bulk --faction: ${rc}\n${out}${err}")
endif()
expect_unchanged("bulk --dry-run")

# Filter, saved: exactly the marked units change.
execute_process(COMMAND ${cli} bulk ${units} --filter "Shooters,0/99,0/99,0/99,0/99,ALL,MISSILE" --set 24=TT_BALANCED --save
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "Fenreach_Slingers\t24\tTT_FENREACH_SLINGERS\tTT_BALANCED\nCinder_Javelins\t24\tTT_CINDER_JAVELINS\tTT_BALANCED\nAmberfield_Yeomen\t24\tTT_AMBERFIELD_YEOMEN\tTT_BALANCED\nTallow_Bowmen\t24\tTT_TALLOW_BOWMEN\tTT_BALANCED\nTinker_Slingers\t24\tTT_TINKER_SLINGERS\tTT_BALANCED\n")
  message(FATAL_ERROR "bulk --filter: ${rc}\n${out}${err}")
endif()
file(READ ${units} saved)
string(REGEX MATCHALL "TT_BALANCED" found "${saved}")
list(LENGTH found count)
if(NOT count EQUAL 5 OR NOT saved MATCHES "\nTinker_Slingers\t[^\n]*\tTT_BALANCED\t")
  message(FATAL_ERROR "the filter's units were not saved: ${count}")
endif()
file(READ ${units} original)

# Usage errors exit 2 and change nothing; a filter that cannot mark exits 1.
foreach(args "--all;--add;1=3" "--all;--add;2=1.5" "--units;Nobody;--set;24=x" "--set;24=x"
             "--all;--units;Ashford_Spearmen;--set;24=x" "--all;--set;24=x;--add;2=1" "--filter;abc;--set;24=x"
             "--faction;NOSUCH;--set;24=x" "--all;--set;24=x;--dry-run;--save" "--all;--set;24" "--all;--set;0=x"
             "--all;--set-param;MELEE_BONUS=(1)" "--all;--set;24=x;--frob")
  execute_process(COMMAND ${cli} bulk ${units} ${args} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 2 OR NOT out STREQUAL "")
    message(FATAL_ERROR "bulk ${args}: expected usage status 2, got ${rc}\n${out}${err}")
  endif()
endforeach()
execute_process(COMMAND ${cli} bulk ${units} --filter "x,a/1,0/9,0/9,0/9,ALL,INFANTRY" --add 2=1 --save
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 1 OR NOT err MATCHES "'a' is not a valid floating point value")
  message(FATAL_ERROR "a filter that cannot mark: ${rc}\n${err}")
endif()
expect_unchanged("refused bulk edits")

# A script: edits, undo and redo as the window runs them, then a save.
file(WRITE ${WORK}/pass.txt "# a balance pass\r\n\r\nselect Copper_Lancers\r\nset 2 999\r\nparam MELEE_BONUS 7\r\n"
     "bulk --units \"Copper_Lancers,Ashford_Spearmen\" --add 2=1\r\nprint Copper_Lancers\r\nundo\r\nundo\r\n"
     "print Copper_Lancers\r\nredo\r\nsave\r\n")
execute_process(COMMAND ${cli} apply ${units} ${WORK}/pass.txt OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^Ashford_Spearmen\t2\t825\t826\nCopper_Lancers\t2\t999\t1000\n"
   OR NOT out MATCHES "\nCopper_Lancers\tCAVALRY\t1000\t[^\n]*MELEE_BONUS\\( 7 \\)[^\n]*\nCopper_Lancers\tCAVALRY\t999\t[^\n]*MELEE_BONUS\\( 3 \\)[^\n]*\n$")
  message(FATAL_ERROR "apply: ${rc}\n${out}${err}")
endif()
file(READ ${units} saved)
if(NOT saved MATCHES "\nCopper_Lancers\tCAVALRY\t999\t[^\n]*MELEE_BONUS\\( 7 \\)" OR NOT saved MATCHES "\nAshford_Spearmen\tINFANTRY\t825\t")
  message(FATAL_ERROR "apply did not save what the script left")
endif()
file(READ ${units} original)

# A line it cannot run stops the script: the lines before it ran, none after it, and
# nothing is written without a save line.
foreach(bad "frobnicate" "set 20 maybe" "set x 1" "redo" "select Nobody" "param NOT_A_KEY 1" "bulk --all --add 1=2")
  file(WRITE ${WORK}/bad.txt "select Copper_Lancers\nset 2 5\nprint Copper_Lancers\n${bad}\nsave\n")
  execute_process(COMMAND ${cli} apply ${units} ${WORK}/bad.txt OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "(^|\n)apply: line 4: " OR NOT out MATCHES "^Copper_Lancers\tCAVALRY\t5\t")
    message(FATAL_ERROR "apply with \"${bad}\" at line 4: ${rc}\n${out}${err}")
  endif()
  expect_unchanged("a script stopped before its save line")
endforeach()
# From standard input, "set" with an empty value.
file(WRITE ${WORK}/empty.txt "select Copper_Lancers\nset 24 \nprint Copper_Lancers\n")
execute_process(COMMAND ${cli} apply ${units} INPUT_FILE ${WORK}/empty.txt OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\tSHOCK\t\tHORSE\t")
  message(FATAL_ERROR "apply from stdin: ${rc}\n${out}")
endif()
