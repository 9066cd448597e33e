# Helpers shared by every module's CMakeLists.txt.

# tessary_library(NAME SOURCES... [LIBS ...] [PRIVATE_LIBS ...])
# A static library whose headers are included by their path from the top of the tree
# ("platform/sys/tick.h").
function(tessary_library name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${arg_SOURCES} ${arg_UNPARSED_ARGUMENTS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${arg_LIBS} PRIVATE ${arg_PRIVATE_LIBS})
endfunction()

# tessary_program(NAME SOURCES... [LIBS ...]): a program of the course folder.
function(tessary_program name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${arg_SOURCES} ${arg_UNPARSED_ARGUMENTS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${arg_LIBS})
endfunction()

# tessary_test(NAME SOURCES... [LIBS ...] [LABELS kind...] [SERIAL] [LEAK_SUPPRESSIONS file])
# One GoogleTest executable; every test case is a ctest test. The test code knows the
# course folder, the source tree and the build tree as TESSARY_STAGE_DIR,
# TESSARY_SOURCE_DIR and TESSARY_BUILD_DIR (string macros).
# LABELS says what kind of test it is, so that one kind runs alone (ctest -L pixels):
#   unit       the default: code and data, no display, no other program
#   pixels     renders and looks at the pixels
#   display    windows and widgets on the test display
#   processes  starts other programs (ours or the desktop's)
# SERIAL keeps its cases from running beside other tests (own X server, timing).
set(TESSARY_TEST_LABELS unit pixels display processes)
function(tessary_test name)
  cmake_parse_arguments(arg "SERIAL" "LEAK_SUPPRESSIONS" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT arg_LABELS)
    set(arg_LABELS unit)
  endif()
  foreach(label IN LISTS arg_LABELS)
    if(NOT label IN_LIST TESSARY_TEST_LABELS)
      message(FATAL_ERROR "${name}: test label '${label}' is none of ${TESSARY_TEST_LABELS}")
    endif()
  endforeach()
  add_executable(${name} ${arg_SOURCES} ${arg_UNPARSED_ARGUMENTS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TESSARY_STAGE_DIR="${TESSARY_STAGE_DIR}"
    TESSARY_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TESSARY_BUILD_DIR="${CMAKE_BINARY_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(props PROPERTIES LABELS "${arg_LABELS}")
  if(arg_SERIAL)
    list(APPEND props RUN_SERIAL TRUE)
  endif()
  if(arg_LEAK_SUPPRESSIONS AND TESSARY_SANITIZE)
    list(APPEND props ENVIRONMENT
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/${arg_LEAK_SUPPRESSIONS}:print_suppressions=0")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests ${props})
endfunction()

# tessary_stage_dir(SRC DEST): copy a folder of data into the course folder at build time.
function(tessary_stage_dir target src dest)
  add_custom_target(${target} ALL
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${src} ${TESSARY_STAGE_DIR}/${dest}
    COMMENT "Staging ${dest}")
endfunction()

# tessary_add_subfolders(): add every folder below the current one, at any depth, that has a
# CMakeLists.txt, in name order, so no list of them is kept by hand (tests/sys/store beside
# tests/sys, as platform/sys/store beside platform/sys).
function(tessary_add_subfolders)
  file(GLOB_RECURSE lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
    ${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt)
  list(REMOVE_ITEM lists CMakeLists.txt)
  list(SORT lists)
  foreach(list IN LISTS lists)
    get_filename_component(child ${list} DIRECTORY)
    add_subdirectory(${child})
  endforeach()
endfunction()

# tessary_write_link_graph(FILE): after every module is added, one line per target of the
# tree: "target<TAB>folder<TAB>lib;lib;...", and one "modules<TAB>module;module;..." line,
# so tests/layers can check the links against its table as it checks the includes.
function(tessary_write_link_graph file)
  set(lines "modules\t${TESSARY_MODULES}\n")
  set(dirs ${PROJECT_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "UTILITY")
        continue()
      endif()
      get_target_property(libs ${target} LINK_LIBRARIES)
      if(NOT libs)
        set(libs "")
      endif()
      # A private dependency of a static library is recorded as $<LINK_ONLY:name>.
      string(REGEX REPLACE "\\$<LINK_ONLY:([^>]*)>" "\\1" libs "${libs}")
      string(APPEND lines "${target}\t${folder}\t${libs}\n")
    endforeach()
  endwhile()
  file(WRITE ${file} "${lines}")
endfunction()
