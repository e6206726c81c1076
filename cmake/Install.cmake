# Installing Mirelle as a desktop program: the program, its desktop entry,
# the icon in the hicolor theme, AppStream metadata and a manual page, all
# under one reverse-domain application id; and a Debian package of the same.
include(GNUInstallDirs)

# The release (packaging/release.cmake) as each reader wants it: AppStream
# as a list, Debian as starred lines with the day in RFC 5322 form.
foreach(change IN LISTS MIRELLE_RELEASE_CHANGES)
  string(LENGTH "${change}" length)
  if(length GREATER 74)
    message(FATAL_ERROR "A change of the release is longer than a line: ${change}")
  endif()
  string(APPEND MIRELLE_RELEASE_ITEMS "          <li>${change}</li>\n")
  string(APPEND MIRELLE_RELEASE_STARS "  * ${change}\n")
endforeach()
string(REGEX REPLACE "\n$" "" MIRELLE_RELEASE_ITEMS "${MIRELLE_RELEASE_ITEMS}")
string(REGEX REPLACE "\n$" "" MIRELLE_RELEASE_STARS "${MIRELLE_RELEASE_STARS}")
string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" _ "${MIRELLE_RELEASE_DATE}")
math(EXPR year "${CMAKE_MATCH_1}")
math(EXPR month "${CMAKE_MATCH_2}")
math(EXPR day "${CMAKE_MATCH_3}")
# The day of the week by Sakamoto's method, 0 for Sunday.
set(month_shifts 0 3 2 5 0 3 5 1 4 6 2 4)
set(weekdays Sun Mon Tue Wed Thu Fri Sat)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
math(EXPR month_index "${month} - 1")
list(GET month_shifts ${month_index} shift)
set(y ${year})
if(month LESS 3)
  math(EXPR y "${y} - 1")
endif()
math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${shift} + ${day}) % 7")
list(GET weekdays ${weekday} weekday)
list(GET months ${month_index} month)
set(MIRELLE_RELEASE_DAY "${weekday}, ${CMAKE_MATCH_3} ${month} ${year} 00:00:00 +0000")
set(MIRELLE_SCREENSHOT_URL "${MIRELLE_HOMEPAGE_URL}/screenshots/face-time.png")

set(mirelle_desktop ${mirelle_generated}/desktop)
configure_file(${mirelle_packaging}/desktop.in ${mirelle_desktop}/${MIRELLE_APP_ID}.desktop @ONLY)
configure_file(${mirelle_packaging}/metainfo.xml.in ${mirelle_desktop}/${MIRELLE_APP_ID}.metainfo.xml @ONLY)
configure_file(${mirelle_packaging}/dovrin.1.in ${mirelle_desktop}/dovrin.1 @ONLY)
# The manual page in the languages of the catalogues, each in its own folder.
set(mirelle_man_pages dovrin.1)
foreach(language IN LISTS MIRELLE_LANGUAGES)
  file(MAKE_DIRECTORY ${mirelle_desktop}/${language})
  configure_file(${mirelle_packaging}/dovrin.${language}.1.in ${mirelle_desktop}/${language}/dovrin.1 @ONLY)
  list(APPEND mirelle_man_pages ${language}/dovrin.1)
endforeach()
configure_file(${mirelle_packaging}/copyright.in ${mirelle_desktop}/copyright @ONLY)
configure_file(${mirelle_packaging}/changelog.in ${mirelle_desktop}/changelog @ONLY)
target_include_directories(dovrin PRIVATE ${mirelle_generated})

# Debian wants its manual pages and changelog compressed, without a time stamp.
set(mirelle_compressed ${mirelle_desktop}/changelog.gz)
foreach(file IN LISTS mirelle_man_pages ITEMS changelog)
  add_custom_command(OUTPUT ${mirelle_desktop}/${file}.gz
    COMMAND gzip -9n -c ${mirelle_desktop}/${file} > ${mirelle_desktop}/${file}.gz
    DEPENDS ${mirelle_desktop}/${file})
  list(APPEND mirelle_compressed ${mirelle_desktop}/${file}.gz)
endforeach()
list(REMOVE_DUPLICATES mirelle_compressed)
add_custom_target(mirelle_desktop_files ALL DEPENDS ${mirelle_compressed} ${icon_pictures})

# A project that takes Mirelle in as a subdirectory installs and packages
# what it chooses itself.
if(PROJECT_IS_TOP_LEVEL)
  install(TARGETS dovrin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # Without the compilers' names and versions, which strip leaves in.
  install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/dovrin\" COMMAND_ERROR_IS_FATAL ANY)")
  install(FILES ${mirelle_desktop}/${MIRELLE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${mirelle_desktop}/${MIRELLE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${mirelle_desktop}/dovrin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  foreach(language IN LISTS MIRELLE_LANGUAGES)
    install(FILES ${mirelle_desktop}/${language}/dovrin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}/man1)
  endforeach()
  install(FILES ${mirelle_packaging}/mirelle.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${MIRELLE_APP_ID}.svg)
  foreach(size IN LISTS MIRELLE_ICON_SIZES)
    install(FILES ${mirelle_generated}/icons/mirelle-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${MIRELLE_APP_ID}.png)
  endforeach()
  install(FILES ${mirelle_desktop}/copyright ${mirelle_desktop}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/mirelle)

  # cpack -G DEB: the dependencies come from the program by dpkg-shlibdeps.
  set(CPACK_PACKAGE_NAME mirelle)
  set(CPACK_PACKAGE_VENDOR "The Mirelle developers")
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_CONTACT "The Mirelle developers <${MIRELLE_MAIL_ADDRESS}>")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop clock whose digits float above the other windows")
  set(CPACK_PACKAGE_DESCRIPTION
    "Mirelle draws the time as large text in a window cut to the exact pixels of\n"
    "its glyphs, so only the digits float on the desktop, always on top. It keeps\n"
    "everyday and one-day alarms that sound and open a notice when they fall due.")
  string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MIRELLE_HOMEPAGE_URL})
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Loaded when an alarm first sounds, so the scan of what the program links
  # does not see it.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcanberra0 (>= 0.2)")
  # The alarm sound reaches the desktop's sound server through this plug-in
  # of the sound library; without it the alarms are silent.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libcanberra-pulse)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_GENERATOR DEB)
  include(CPack)
endif()

# Tests of the program's command line and of what the build installs and
# packages. The real-window tests know the program already.
foreach(test clock_CommandLineTest e2e_DesktopTest e2e_WorkspacesTest packaging_InstallTest)
  if(TARGET ${test})
    add_dependencies(${test} dovrin mirelle_desktop_files)
    target_include_directories(${test} PRIVATE ${mirelle_generated})
    if(NOT test MATCHES "^e2e_")
      target_compile_definitions(${test} PRIVATE "MIRELLE_DOVRIN=\"$<TARGET_FILE:dovrin>\"")
    endif()
    target_compile_definitions(${test} PRIVATE
      "MIRELLE_FILE_VERSION=\"${MIRELLE_FILE_VERSION_DOTS}\""
      "MIRELLE_PROJECT_VERSION=\"${PROJECT_VERSION}\""
      "MIRELLE_RELEASE_DATE=\"${MIRELLE_RELEASE_DATE}\""
      "MIRELLE_APP_ID=\"${MIRELLE_APP_ID}\""
      "MIRELLE_BUILD_DIR=\"${PROJECT_BINARY_DIR}\""
      "MIRELLE_CMAKE_COMMAND=\"${CMAKE_COMMAND}\""
      "MIRELLE_CPACK_COMMAND=\"${CMAKE_CPACK_COMMAND}\"")
  endif()
endforeach()
