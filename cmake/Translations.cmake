# The program's texts in the user's language: one Qt Linguist catalogue a
# language in translations/, compiled into translations/ beside the program
# (where a build that is not installed finds them) and installed into
# share/mirelle/translations.
#   cmake --build build --target update_translations   # the sources' texts into every catalogue
#   cmake --build build                                 # the catalogues compiled
# A language is added by its code below; the first command writes its
# catalogue.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
include(GNUInstallDirs)

set(MIRELLE_LANGUAGES de es fr ja)
set(MIRELLE_TS_FILES)
foreach(language IN LISTS MIRELLE_LANGUAGES)
  list(APPEND MIRELLE_TS_FILES ${PROJECT_SOURCE_DIR}/translations/mirelle_${language}.ts)
endforeach()

# Every text a user sees is in these folders' sources and forms.
set(translated_sources)
foreach(dir IN ITEMS platform/core platform/desktop support alarm clock alarms options about)
  mirelle_sources(found ${dir})
  list(APPEND translated_sources ${found})
endforeach()
set(MIRELLE_TRANSLATED_SOURCES ${translated_sources})

set(MIRELLE_QM_DIR ${PROJECT_BINARY_DIR}/translations)
set_source_files_properties(${MIRELLE_TS_FILES} PROPERTIES OUTPUT_LOCATION ${MIRELLE_QM_DIR})
# No line numbers: a catalogue changes only where its texts do.
qt_add_lupdate(dovrin TS_FILES ${MIRELLE_TS_FILES} SOURCES ${MIRELLE_TRANSLATED_SOURCES}
  OPTIONS -no-obsolete -locations none)
qt_add_lrelease(dovrin TS_FILES ${MIRELLE_TS_FILES} QM_FILES_OUTPUT_VARIABLE MIRELLE_QM_FILES)

set(translations_install_dir ${CMAKE_INSTALL_DATADIR}/mirelle/translations)
file(RELATIVE_PATH translations_from_program ${CMAKE_INSTALL_FULL_BINDIR}
  ${CMAKE_INSTALL_FULL_DATADIR}/mirelle/translations)
target_compile_definitions(dovrin PRIVATE "MIRELLE_TRANSLATIONS_FROM_PROGRAM=\"${translations_from_program}\"")
if(PROJECT_IS_TOP_LEVEL)
  install(FILES ${MIRELLE_QM_FILES} DESTINATION ${translations_install_dir})
endif()
