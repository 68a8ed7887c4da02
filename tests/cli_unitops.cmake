# Runs the unit operations of the command-line companion on a copy of the sample:
# duplicate with its files and a save, rename, find and delete, each checked on disk.
file(REMOVE_RECURSE ${WORK})
file(COPY ${SAMPLE}/ DESTINATION ${WORK})
set(units ${WORK}/crusaders_unit_prod11.txt)
set(cli ${CLI} --settings ${WORK}/RUDad.INI)

include(${CMAKE_CURRENT_LIST_DIR}/cli_run.cmake)

run(0 duplicate ${units} Kestrel_Riders Hawk_Riders --yes --save)
if(NOT out MATCHES "^Hawk_Riders\n(\t[^\n]*\n)*\tfile\t[^\n]*/Textures/Men/Hawk_Riders_w.bif\n"
   OR NOT out MATCHES "\tfolder\t[^\n]*/Textures/Men/Hawk_Riders\n")
  message(FATAL_ERROR "duplicate printed:\n${out}")
endif()
if(NOT EXISTS ${WORK}/Textures/Men/Hawk_RidersX_portrait.bif)
  message(FATAL_ERROR "the prototype's files were not copied")
endif()
file(READ ${units} saved)
if(NOT saved MATCHES "\nHawk_Riders\t")
  message(FATAL_ERROR "the saved file lacks the new unit")
endif()

run(0 rename ${units} Hawk_Riders Falcon_Riders --save)
if(NOT out MATCHES "^Falcon_Riders\n" OR EXISTS ${WORK}/Textures/Men/Hawk_Riders_w.bif
   OR NOT EXISTS ${WORK}/Textures/Men/Falcon_Riders_w.bif)
  message(FATAL_ERROR "rename:\n${out}\n${err}")
endif()

run(0 find ${units} falcon_r)
if(NOT out STREQUAL "Falcon_Riders\n")
  message(FATAL_ERROR "find printed: ${out}")
endif()

run(0 delete ${units} Falcon_Riders)  # answered No: nothing goes
if(NOT EXISTS ${WORK}/Textures/Men/Falcon_RidersX_portrait.bif OR NOT err MATCHES "(^|\n)confirmation: Удалить юнит: ")
  message(FATAL_ERROR "delete without --yes:\n${err}")
endif()
run(0 delete ${units} Falcon_Riders --yes)
if(EXISTS ${WORK}/Textures/Men/Falcon_RidersX_portrait.bif OR NOT out STREQUAL "")
  message(FATAL_ERROR "delete with --yes:\n${out}\n${err}")
endif()

run(2 delete ${units} No_Such_Unit)

# What the name rule refuses exits 1 and changes nothing; a line end in a value becomes a
# blank and loses no unit.
run(0 list ${units})
set(listed "${out}")
file(GLOB pics ${WORK}/Textures/Men/Review_Panel/Info_Pics/*)
run(1 duplicate ${units} Kestrel_Riders Info_Pics --yes --save)
if(NOT err MATCHES "information: Недопустимое имя юнита: \"Info_Pics\" !" OR NOT out STREQUAL "")
  message(FATAL_ERROR "duplicate to a shared folder's name:\n${out}\n${err}")
endif()
run(1 rename ${units} Kestrel_Riders "Foo\r\n\r\nBar" --yes --save)
run(1 rename ${units} Kestrel_Riders "Foo\tBar" --yes --save)
run(0 params ${units} Kestrel_Riders "HEIGHT=1\r\n\r\n" --save --yes)
run(0 list ${units})
file(GLOB pics_after ${WORK}/Textures/Men/Review_Panel/Info_Pics/*)
file(GLOB strays ${WORK}/Textures/Men/Foo*)
if(NOT out STREQUAL listed OR NOT pics STREQUAL pics_after OR strays)
  message(FATAL_ERROR "the refused names or the line ends changed the roster:\n${listed}\n---\n${out}")
endif()
