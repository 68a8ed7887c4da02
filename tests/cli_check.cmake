# The roster check of the command-line companion on a copy of the sample: the line
# format and order, --only, the exit statuses, and that the check writes nothing.
file(REMOVE_RECURSE ${WORK})
file(COPY ${SAMPLE}/ DESTINATION ${WORK})
set(units ${WORK}/crusaders_unit_prod11.txt)
set(cli ${CLI} --settings ${WORK}/RUDad.INI)

include(${CMAKE_CURRENT_LIST_DIR}/cli_run.cmake)

# The sample has warnings only: status 0.
run(0 check ${units})
string(REGEX REPLACE "(warning|error)\t[a-z-]+\t[^\t\n]*\t[^\t\n]*\t[^\t\n]+\n" "" rest "${out}")
if(NOT out MATCHES "^warning\t" OR NOT rest STREQUAL "")
  message(FATAL_ERROR "lines not LEVEL<TAB>CODE<TAB>UNIT<TAB>FIELD<TAB>TEXT:\n${rest}\n---\n${out}")
endif()
if(NOT out MATCHES "\nwarning\tno-description\tQuarry_Hammers\tdescription\tВ файле \"Loc\\\\Eng\\\\Descriptions.txt\" нет описания юнита")
  message(FATAL_ERROR "the sample's unit without a description is not named:\n${out}")
endif()
# The findings of the files come last.
if(NOT out MATCHES "\nwarning\torphan-text\t\tdescription\t" OR out MATCHES "orphan-text\t\t[^\n]*\n[a-z]+\t[a-z-]+\t[^\t]")
  message(FATAL_ERROR "the findings of the files are not last:\n${out}")
endif()
if(EXISTS ${WORK}/.crusaders_unit_prod11.txt.lock OR EXISTS ${WORK}/crusaders_unit_prod11.old)
  message(FATAL_ERROR "the check wrote beside the roster")
endif()

run(0 check ${units} --only no-description,orphan-text)
string(REGEX REPLACE "warning\t(no-description|orphan-text)\t[^\n]*\n" "" rest "${out}")
if(out STREQUAL "" OR NOT rest STREQUAL "")
  message(FATAL_ERROR "--only printed other codes:\n${out}")
endif()

# Bad usage: an unknown code, an empty one, no file.
run(2 check ${units} --only deadpage,no-such-code)
if(NOT err MATCHES "no-such-code")
  message(FATAL_ERROR "the unknown code is not named: ${err}")
endif()
run(2 check ${units} --only deadpage,)
run(2 check)

# A unit renamed by hand to a name Windows cannot give a file: an error, status 1.
file(READ ${units} roster)
string(REPLACE "\nKestrel_Riders\t" "\nKestrel:Riders\t" roster "${roster}")
file(WRITE ${units} "${roster}")
run(1 check ${units})
if(NOT out MATCHES "\nerror\tbad-name\tKestrel:Riders\t0\tИмя \"Kestrel:Riders\" недопустимо \\(в нём есть символ \":\"\\): Символы : \\* \\? < > \\| недопустимы в именах файлов Windows")
  message(FATAL_ERROR "the planted error is not listed:\n${out}")
endif()
# Only warnings asked for: status 0 again.
run(0 check ${units} --only deadpage,no-icon)

# A file that is no roster: status 1 with the reason, and no findings read from its emptiness.
file(WRITE ${WORK}/not-a-roster.txt "x\ty\n")
run(1 check ${WORK}/not-a-roster.txt)
if(NOT out STREQUAL "" OR NOT err MATCHES "DATA START")
  message(FATAL_ERROR "a file that is no roster gave findings or no reason:\n${out}\n---\n${err}")
endif()
