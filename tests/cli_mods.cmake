# The mod commands on copies of the sample install: export its mod units, remove them,
# and add a mod of one unit to another copy.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/mod ${WORK}/addon)
file(COPY ${SAMPLE}/ DESTINATION ${WORK}/a)
file(COPY ${SAMPLE}/ DESTINATION ${WORK}/b)
set(ini ${SAMPLE}/RUDad.INI)

execute_process(COMMAND ${CLI} --settings ${ini} export-mod ${WORK}/a/crusaders_unit_prod11.txt ${WORK}/mod/MODunits.txt
                ERROR_VARIABLE shown RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT shown MATCHES "information: Ваши изменения экспортированы в файл: ")
  message(FATAL_ERROR "export-mod: ${rc}\n${shown}")
endif()
file(READ ${WORK}/mod/MODunits.txt mod)
if(NOT mod MATCHES "^Heron_Spears\t" OR mod MATCHES "Kestrel_Riders")
  message(FATAL_ERROR "the mod file holds other units:\n${mod}")
endif()
if(NOT EXISTS ${WORK}/mod/Textures/Men/Heron_Spears_w.bif OR NOT EXISTS "${WORK}/mod/Loc/Eng/names.txt")
  message(FATAL_ERROR "the mod folder lacks the unit's or the companion files")
endif()

execute_process(COMMAND ${CLI} --settings ${ini} remove-mods ${WORK}/a/crusaders_unit_prod11.txt --yes
                ERROR_VARIABLE shown RESULT_VARIABLE rc)
execute_process(COMMAND ${CLI} --settings ${ini} list ${WORK}/a/crusaders_unit_prod11.txt OUTPUT_VARIABLE listed)
if(NOT shown MATCHES "information: Все не стандартные юниты игры были удалены!" OR listed MATCHES "^1\t|\n1\t"
   OR EXISTS ${WORK}/a/Textures/Men/Heron_Spears_w.bif)
  message(FATAL_ERROR "remove-mods: ${rc}\n${shown}\n${listed}")
endif()

# A unit of 50 fields with a file of its own.
set(first "Addon_Pikes")
foreach(i RANGE 1 19)
  string(APPEND first "\tp${i}")
endforeach()
set(second "OUTFLANKING_FORCE( 0 )")
foreach(i RANGE 21 49)
  string(APPEND second "\tv${i}")
endforeach()
file(WRITE ${WORK}/addon/MODunits.txt "${first}\t\n${second}\r\n")
file(WRITE ${WORK}/addon/Textures/Men/Addon_Pikes_w.bif "pikes")
execute_process(COMMAND ${CLI} --settings ${ini} import-mod ${WORK}/b/crusaders_unit_prod11.txt ${WORK}/addon/MODunits.txt --yes
                OUTPUT_VARIABLE added ERROR_VARIABLE shown RESULT_VARIABLE rc)
if(NOT added STREQUAL "Addon_Pikes\n\tfile\t${WORK}/b/Textures/Men/Addon_Pikes_w.bif\n"
   OR NOT shown MATCHES "information: Добавлено: \"1\" юнитов.")
  message(FATAL_ERROR "import-mod: ${rc}\n${added}\n${shown}")
endif()
file(READ ${WORK}/b/crusaders_unit_prod11.txt saved)
file(READ ${WORK}/b/Textures/Men/Addon_Pikes_w.bif copied)
if(NOT saved MATCHES "\nAddon_Pikes\tp1\t" OR NOT copied STREQUAL "pikes")
  message(FATAL_ERROR "the import was not saved or not copied")
endif()

# A mod file written over the unit file is refused with exit status 1; a mod unit named
# like a shared folder is not added, and the stock units' icons stay.
file(READ ${WORK}/b/crusaders_unit_prod11.txt roster)
execute_process(COMMAND ${CLI} --settings ${ini} export-mod ${WORK}/b/crusaders_unit_prod11.txt
                ${WORK}/b/crusaders_unit_prod11.txt --yes ERROR_VARIABLE shown RESULT_VARIABLE rc)
file(READ ${WORK}/b/crusaders_unit_prod11.txt roster_after)
if(NOT rc EQUAL 1 OR NOT shown MATCHES "error: Файл мода не может быть файлом игры: " OR NOT roster STREQUAL roster_after)
  message(FATAL_ERROR "export-mod onto the unit file: ${rc}\n${shown}")
endif()
string(REPLACE "Addon_Pikes" "Review_Panel" panel_mod "${first}\t\n${second}\r\n")
file(WRITE ${WORK}/panel/MODunits.txt "${panel_mod}")
execute_process(COMMAND ${CLI} --settings ${ini} import-mod ${WORK}/b/crusaders_unit_prod11.txt ${WORK}/panel/MODunits.txt --yes
                OUTPUT_VARIABLE added ERROR_VARIABLE shown RESULT_VARIABLE rc)
execute_process(COMMAND ${CLI} --settings ${ini} remove-mods ${WORK}/b/crusaders_unit_prod11.txt --yes
                OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 1 OR NOT added STREQUAL "" OR NOT shown MATCHES "error: Юниты мода с недопустимыми именами не добавлены:"
   OR NOT EXISTS ${WORK}/b/Textures/Men/Review_Panel/Greyhill_Archersx_icon.bif
   OR NOT EXISTS ${WORK}/b/Textures/Men/Review_Panel/Info_Pics/Greyhill_Archers.bif)
  message(FATAL_ERROR "import-mod of a unit named like a shared folder: ${rc}\n${added}\n${shown}")
endif()
