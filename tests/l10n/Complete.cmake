# Fails unless the catalogue translates every text of the sources: a copy of
# it is brought up to date with the sources (as update_translations does),
# and lrelease must find nothing unfinished and nothing untranslated.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${CATALOGUE} NAME)
file(COPY ${CATALOGUE} DESTINATION ${WORK})
execute_process(COMMAND ${LUPDATE} -no-obsolete -locations none ${SOURCES} -ts ${WORK}/${name}
  OUTPUT_VARIABLE updated ERROR_VARIABLE updated RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed:\n${updated}")
endif()
if(NOT updated MATCHES "\\(0 new and [0-9]+ already existing\\)")
  message(FATAL_ERROR "The sources have texts the catalogue lacks (run update_translations):\n${updated}")
endif()
execute_process(COMMAND ${LRELEASE} ${WORK}/${name} -qm ${WORK}/catalogue.qm
  OUTPUT_VARIABLE released ERROR_VARIABLE released RESULT_VARIABLE status)
message("${updated}${released}")
if(NOT status EQUAL 0 OR NOT released MATCHES "\\(([0-9]+) finished and 0 unfinished\\)" OR released MATCHES "untranslated")
  message(FATAL_ERROR "${name} is not complete")
endif()
