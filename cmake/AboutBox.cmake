# The About box's build side: the program file's version block, made from the
# project version; the program's icon, rendered from its one drawing; the
# web and mail addresses and the application id a packager sets.
set(MIRELLE_PRODUCT_VERSION "${PROJECT_VERSION}" CACHE STRING
  "Product version in the program's version block (up to four numbers); the file version is the project's")
set(MIRELLE_HOMEPAGE_URL "https://example.org/mirelle" CACHE STRING "Web page the About box links to")
set(MIRELLE_MAIL_ADDRESS "mirelle@example.org" CACHE STRING "Mail address the About box links to")
set(MIRELLE_APP_ID "org.example.Mirelle" CACHE STRING
  "Reverse-domain application id: desktop entry, icon, metadata, window class")

find_package(Qt6 REQUIRED COMPONENTS Svg)

set(mirelle_generated ${PROJECT_BINARY_DIR}/generated)
set(mirelle_packaging ${PROJECT_SOURCE_DIR}/packaging)

# mirelle_version_words(VERSION PREFIX): PREFIX_MS and PREFIX_LS, the two
# double words of a version of up to four numbers, as C literals; PREFIX_COMMAS
# the four numbers as a resource script writes them.
function(mirelle_version_words version prefix)
  string(REPLACE "." ";" numbers "${version}")
  list(LENGTH numbers count)
  if(count LESS 1 OR count GREATER 4)
    message(FATAL_ERROR "A version has one to four numbers: ${version}")
  endif()
  while(count LESS 4)
    list(APPEND numbers 0)
    math(EXPR count "${count} + 1")
  endwhile()
  foreach(n IN LISTS numbers)
    if(NOT n MATCHES "^[0-9]+$" OR n GREATER 65535)
      message(FATAL_ERROR "Each number of a version is 0 to 65535: ${version}")
    endif()
  endforeach()
  list(GET numbers 0 a)
  list(GET numbers 1 b)
  list(GET numbers 2 c)
  list(GET numbers 3 d)
  math(EXPR ms "(${a} << 16) | ${b}" OUTPUT_FORMAT HEXADECIMAL)
  math(EXPR ls "(${c} << 16) | ${d}" OUTPUT_FORMAT HEXADECIMAL)
  set(${prefix}_MS ${ms} PARENT_SCOPE)
  set(${prefix}_LS ${ls} PARENT_SCOPE)
  set(${prefix}_COMMAS "${a},${b},${c},${d}" PARENT_SCOPE)
  set(${prefix}_DOTS "${a}.${b}.${c}.${d}" PARENT_SCOPE)
endfunction()
mirelle_version_words("${PROJECT_VERSION}" MIRELLE_FILE_VERSION)
mirelle_version_words("${MIRELLE_PRODUCT_VERSION}" MIRELLE_PRODUCT_VERSION)

configure_file(${mirelle_packaging}/ProductInfo.h.in ${mirelle_generated}/ProductInfo.h @ONLY)
target_include_directories(mirelle_forms PRIVATE ${mirelle_generated})

if(WIN32)
  configure_file(${mirelle_packaging}/dovrin.rc.in ${mirelle_generated}/dovrin.rc @ONLY)
  target_sources(dovrin PRIVATE ${mirelle_generated}/dovrin.rc)
else()
  configure_file(${mirelle_packaging}/VersionBlock.cpp.in ${mirelle_generated}/VersionBlock.cpp @ONLY)
  target_sources(dovrin PRIVATE ${mirelle_generated}/VersionBlock.cpp)
endif()

# The icon: a build tool renders the drawing; the pictures are built into the
# forms' library as Qt resources. The tool runs during the build, so it is
# built plain, without the sanitizers or the fuzzer's instrumentation.
add_executable(IconRender ${mirelle_packaging}/IconRender.cpp)
target_link_libraries(IconRender PRIVATE Qt6::Gui Qt6::Svg)
set_target_properties(IconRender PROPERTIES COMPILE_OPTIONS "-Wall;-Wextra;-Wpedantic" LINK_OPTIONS "")
set(MIRELLE_ICON_SIZES 16 22 24 32 48 64 128 256)
set(icon_pictures)
set(icon_entries)
foreach(size IN LISTS MIRELLE_ICON_SIZES)
  list(APPEND icon_pictures ${mirelle_generated}/icons/mirelle-${size}.png)
  string(APPEND icon_entries "    <file alias=\"window/mirelle-${size}.png\">icons/mirelle-${size}.png</file>\n")
endforeach()
list(APPEND icon_pictures ${mirelle_generated}/icons/mirelle-32-16colours.png)
add_custom_command(OUTPUT ${icon_pictures}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${mirelle_generated}/icons
  COMMAND IconRender ${mirelle_packaging}/mirelle.svg ${mirelle_generated}/icons ${MIRELLE_ICON_SIZES}
  DEPENDS IconRender ${mirelle_packaging}/mirelle.svg
  COMMENT "Rendering the program's icon")
file(WRITE ${mirelle_generated}/ProgramIcon.qrc.new
  "<RCC>\n  <qresource prefix=\"/icons\">\n${icon_entries}"
  "    <file alias=\"mirelle-32-16colours.png\">icons/mirelle-32-16colours.png</file>\n"
  "  </qresource>\n</RCC>\n")
file(COPY_FILE ${mirelle_generated}/ProgramIcon.qrc.new ${mirelle_generated}/ProgramIcon.qrc ONLY_IF_DIFFERENT)
add_custom_command(OUTPUT ${mirelle_generated}/qrc_ProgramIcon.cpp
  COMMAND Qt6::rcc --name ProgramIcon --output ${mirelle_generated}/qrc_ProgramIcon.cpp
    ${mirelle_generated}/ProgramIcon.qrc
  DEPENDS ${icon_pictures} ${mirelle_generated}/ProgramIcon.qrc)
set_source_files_properties(${mirelle_generated}/qrc_ProgramIcon.cpp PROPERTIES SKIP_AUTOGEN ON)
target_sources(mirelle_forms PRIVATE ${mirelle_generated}/qrc_ProgramIcon.cpp)

# Tests: the programs that open the About box carry a version block as dovrin
# does; the reader's tests read the built dovrin.
foreach(test about_FAboutTest options_FOptionsTest e2e_AboutBoxTest)
  if(TARGET ${test} AND NOT WIN32)
    target_sources(${test} PRIVATE ${mirelle_generated}/VersionBlock.cpp)
  endif()
endforeach()
foreach(test about_FAboutTest about_FAboutWithoutVersionTest e2e_AboutBoxTest)
  if(TARGET ${test})
    target_include_directories(${test} PRIVATE ${mirelle_generated})
    target_compile_definitions(${test} PRIVATE "MIRELLE_FILE_VERSION=\"${MIRELLE_FILE_VERSION_DOTS}\"")
  endif()
endforeach()
if(TARGET about_VerInfoTest)
  add_dependencies(about_VerInfoTest dovrin)
  target_compile_definitions(about_VerInfoTest PRIVATE
    "MIRELLE_DOVRIN=\"$<TARGET_FILE:dovrin>\""
    "MIRELLE_FILE_VERSION=\"${MIRELLE_FILE_VERSION_DOTS}\""
    "MIRELLE_PRODUCT_VERSION_MS=${MIRELLE_PRODUCT_VERSION_MS}"
    "MIRELLE_PRODUCT_VERSION_LS=${MIRELLE_PRODUCT_VERSION_LS}")
endif()
