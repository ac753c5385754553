# The game's fonts come from Debian's font packages, found at configure time and copied next to the
# binaries as fonts/title.*, fonts/label.* and fonts/fallback.*. Nothing is downloaded.
#
# Cache variables (override with -D): BLOCKFALL_TITLE_FONT_FILE, BLOCKFALL_LABEL_FONT_FILE,
# BLOCKFALL_FALLBACK_FONT_FILE. Compile definitions on `platform` (public), as string literals:
#   BLOCKFALL_FONT_DIR       folder of the fonts relative to the executable ("fonts")
#   BLOCKFALL_TITLE_FONT, BLOCKFALL_LABEL_FONT, BLOCKFALL_FALLBACK_FONT   file names inside it
# and on `tests`, `tests_desktop` and `bench_desktop`: BLOCKFALL_TEST_FONT_DIR, the absolute path of the
# build's copy.

include(GNUInstallDirs)

set(BLOCKFALL_FONT_DIR fonts)
set(BLOCKFALL_FONT_BUILD_DIR ${CMAKE_BINARY_DIR}/${BLOCKFALL_FONT_DIR})
set(_blockfall_font_roots /usr/share/fonts /usr/local/share/fonts)

# NO_CMAKE_FIND_ROOT_PATH: a cross build (the web one) still takes the fonts from this machine.
find_file(BLOCKFALL_FALLBACK_FONT_FILE DejaVuSans-Bold.ttf
  PATHS ${_blockfall_font_roots} PATH_SUFFIXES truetype/dejavu NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
  DOC "Bold font used where the title or label font is missing")
find_file(BLOCKFALL_TITLE_FONT_FILE LeagueSpartan-Bold.otf
  PATHS ${_blockfall_font_roots} PATH_SUFFIXES opentype/league-spartan truetype/league-spartan
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH DOC "Bold geometric font for numbers and titles")
find_file(BLOCKFALL_LABEL_FONT_FILE Comfortaa-Bold.ttf
  PATHS ${_blockfall_font_roots} PATH_SUFFIXES truetype/comfortaa NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
  DOC "Rounded font for labels")

if(NOT BLOCKFALL_FALLBACK_FONT_FILE)
  message(FATAL_ERROR "DejaVuSans-Bold.ttf not found: install fonts-dejavu-core (scripts/setup does), "
    "or pass -DBLOCKFALL_FALLBACK_FONT_FILE=<a .ttf or .otf file>")
endif()

set(_blockfall_font_definitions BLOCKFALL_FONT_DIR="${BLOCKFALL_FONT_DIR}")
set(_blockfall_font_outputs)
foreach(role title label fallback)
  string(TOUPPER ${role} _role_upper)
  set(_source ${BLOCKFALL_${_role_upper}_FONT_FILE})
  if(NOT _source)
    message(WARNING "No ${role} font found (fonts-league-spartan / fonts-comfortaa); "
      "using ${BLOCKFALL_FALLBACK_FONT_FILE} in its place")
    set(_source ${BLOCKFALL_FALLBACK_FONT_FILE})
  endif()
  get_filename_component(_extension ${_source} LAST_EXT)
  string(TOLOWER ${_extension} _extension)
  set(_name ${role}${_extension})
  add_custom_command(OUTPUT ${BLOCKFALL_FONT_BUILD_DIR}/${_name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_source} ${BLOCKFALL_FONT_BUILD_DIR}/${_name}
    DEPENDS ${_source}
    COMMENT "Copying the ${role} font")
  list(APPEND _blockfall_font_outputs ${BLOCKFALL_FONT_BUILD_DIR}/${_name})
  list(APPEND _blockfall_font_definitions BLOCKFALL_${_role_upper}_FONT="${_name}")
  install(FILES ${_source} DESTINATION ${CMAKE_INSTALL_BINDIR}/${BLOCKFALL_FONT_DIR} RENAME ${_name})
endforeach()

add_custom_target(blockfall_fonts ALL DEPENDS ${_blockfall_font_outputs})
add_dependencies(blockfall blockfall_fonts)
target_compile_definitions(platform PUBLIC ${_blockfall_font_definitions})

# The test and benchmark targets are made in tests/ and bench/, after this file runs.
function(blockfall_fonts_for_tests)
  foreach(target tests tests_desktop bench_desktop draw_budget)
    if(TARGET ${target})
      add_dependencies(${target} blockfall_fonts)
      target_compile_definitions(${target} PRIVATE BLOCKFALL_TEST_FONT_DIR="${BLOCKFALL_FONT_BUILD_DIR}")
    endif()
  endforeach()
endfunction()
cmake_language(DEFER CALL blockfall_fonts_for_tests)
