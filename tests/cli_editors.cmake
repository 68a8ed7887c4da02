# Edits a copy of the sample through the parameters dialog and the check-list editor,
# saves it (--save alone saves, as with every command), and checks what the saved file
# and the list columns hold.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${SAMPLE}/crusaders_unit_prod11.txt DESTINATION ${WORK})
set(units ${WORK}/crusaders_unit_prod11.txt)
set(cli ${CLI} --settings ${SAMPLE}/RUDad.INI)

execute_process(COMMAND ${cli} params ${units} Ashford_Spearmen MELEE_BONUS=7 HEIGHT=1.5 --save
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^Редактор параметров юнита \\[Ashford_Spearmen\\]\nPROJECTILE_TYPE items\tNONE\tJAV\t"
   OR NOT out MATCHES "\nMELEE_BONUS\t0\n")
  message(FATAL_ERROR "params: ${rc}\n${out}")
endif()
execute_process(COMMAND ${cli} columns ${units} OUTPUT_VARIABLE columns)
if(NOT columns MATCHES "(^|\n)Ashford_Spearmen\t1\t7\t")
  message(FATAL_ERROR "the saved file does not show the new attack: ${columns}")
endif()
file(READ ${units} saved)
if(NOT saved MATCHES "\"HEIGHT\\( 1.5 \\), RADIUS\\( 38 \\), ")
  message(FATAL_ERROR "the decimal height was not kept")
endif()

execute_process(COMMAND ${cli} params ${units} Ashford_Spearmen MELEE_BONUS=9 --cancel OUTPUT_VARIABLE out)
if(NOT out MATCHES "MELEE_BONUS\\( 7 \\)[^\n]*\n$")
  message(FATAL_ERROR "Cancel changed the field: ${out}")
endif()

execute_process(COMMAND ${cli} checklist ${units} Ashford_Spearmen 16 --tick FORGE --save
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^\\[x\\]\tBARRACKS\n\\[ \\]\tARMOURY\n" OR NOT out MATCHES "\n\"{BARRACKS, FORGE}\"\n$")
  message(FATAL_ERROR "checklist: ${rc}\n${out}")
endif()
file(READ ${units} saved)
if(NOT saved MATCHES "\t\"{BARRACKS, FORGE}\"\t")
  message(FATAL_ERROR "the building field was not saved")
endif()

execute_process(COMMAND ${cli} checklist ${units} Ashford_Spearmen 27 --tick ALL_FACTIONS
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT err MATCHES "^information: Поле \"Королевские фракции\" оставлено без изменений")
  message(FATAL_ERROR "no message for the refused value: ${err}")
endif()

execute_process(COMMAND ${cli} checklist ${units} Ashford_Spearmen 99 RESULT_VARIABLE rc ERROR_QUIET)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "an unknown field must be bad usage: ${rc}")
endif()
execute_process(COMMAND ${cli} params ${units} Nobody RESULT_VARIABLE rc ERROR_QUIET)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "an unknown unit must exit 2: ${rc}")
endif()
