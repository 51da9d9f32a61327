# Helpers that keep each folder's CMakeLists to a few lines.
#
# One library per folder of src/: every .cpp and .h in that folder belongs to
# it, so adding a class never touches the build files.

# Precompiles the Qt and standard headers every source file reads, so that no
# batch of sources parses them again. One header is compiled for all
# libraries and one for all tests, in targets whose definitions are the
# fewest every user has (GCC and Clang take a header built with fewer macros,
# not one built with other values). Clang also wants the header made for the
# same kind of code, position-independent executable or library, so there
# only the libraries share theirs and each other target compiles its own.
function(tessaly_precompile target header)
  if(NOT TESSALY_PCH)
    return()
  endif()
  tessaly_moc_without_pch(${target})
  get_target_property(kind ${target} TYPE)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT kind STREQUAL "STATIC_LIBRARY")
    target_precompile_headers(${target} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/${header}")
    return()
  endif()
  string(MAKE_C_IDENTIFIER "pch_${header}" owner)
  if(NOT TARGET ${owner})
    add_library(${owner} STATIC "${PROJECT_SOURCE_DIR}/cmake/TessalyPch.cpp")
    target_link_libraries(${owner} PRIVATE Qt6::Gui)
    if(header STREQUAL "TessalyTestPch.h")
      target_link_libraries(${owner} PRIVATE GTest::gtest GTest::gmock)
      tessaly_test_code(${owner})
    endif()
    # The compiled header names the folders it was made in, so one made in
    # another clone must never come out of the compiler cache: each build
    # makes its own (the sources that use it are still cached).
    set_target_properties(${owner} PROPERTIES AUTOMOC OFF CXX_COMPILER_LAUNCHER "")
    target_precompile_headers(${owner} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/${header}")
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# The file that gathers a target's moc output is compiled without the
# precompiled header when its folder declares fewer than four Qt classes:
# loading the header costs GCC more than the few Qt headers such output reads,
# and most targets have no moc output at all.
function(tessaly_moc_without_pch target)
  get_target_property(source_dir ${target} SOURCE_DIR)
  file(GLOB headers "${source_dir}/*.h")
  set(qt_classes 0)
  foreach(header ${headers})
    file(STRINGS "${header}" declares REGEX "Q_OBJECT|Q_GADGET")
    if(declares)
      math(EXPR qt_classes "${qt_classes} + 1")
    endif()
  endforeach()
  if(qt_classes LESS 4)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set_source_files_properties("${binary_dir}/${target}_autogen/mocs_compilation.cpp"
      TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# The tests' own code is optimised less than the program's: compiling it is
# near half of a cold build, and the code it checks keeps the build type's
# optimisation.
set(TESSALY_TEST_OPTIMIZE -O1 CACHE STRING "Optimisation of the tests' own code in builds other than Debug")
function(tessaly_test_code target)
  target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:${TESSALY_TEST_OPTIMIZE}>)
endfunction()

# A source that includes its own moc output must be compiled on its own.
function(tessaly_keep_out_of_batches)
  foreach(source ${ARGN})
    file(STRINGS "${source}" own_moc REGEX "^#include \"[^\"]*\\.moc\"")
    if(own_moc)
      set_source_files_properties("${source}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

function(tessaly_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources)
    # A folder whose classes have not arrived yet still stands in the layer order.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_CURRENT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  tessaly_keep_out_of_batches(${sources})
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  tessaly_precompile(${name} TessalyPch.h)
endfunction()

# One test executable per folder of tests/, run by CTest, one CTest entry per
# GoogleTest case. Tests run headless and never see the user's own files.
# TIMEOUT gives each case of the folder that many seconds (CTest's own limit
# otherwise), for folders whose cases would hang rather than fail.
function(tessaly_add_tests folder)
  cmake_parse_arguments(ARG "" "TIMEOUT" "DEPS" ${ARGN})
  set(timeout)
  if(ARG_TIMEOUT)
    set(timeout TIMEOUT ${ARG_TIMEOUT})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  set(target tests_${folder})
  tessaly_keep_out_of_batches(${sources})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} tessaly_test_support GTest::gtest GTest::gmock)
  tessaly_test_code(${target})
  tessaly_precompile(${target} TessalyTestPch.h)
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TESSALY_SOURCE_DIR=${PROJECT_SOURCE_DIR}" ${timeout})
endfunction()

include(GoogleTest)
