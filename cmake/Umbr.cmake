# umbr_link_packages(TARGET PUBLIC|PRIVATE modules...): links pkg-config modules,
# each looked up once for the whole build.
function(umbr_link_packages target visibility)
  foreach(pkg IN LISTS ARGN)
    string(MAKE_C_IDENTIFIER "PKG_${pkg}" var)
    if(NOT TARGET PkgConfig::${var})
      pkg_check_modules(${var} REQUIRED IMPORTED_TARGET GLOBAL ${pkg})
    endif()
    target_link_libraries(${target} ${visibility} PkgConfig::${var})
  endforeach()
endfunction()

# umbr_library(NAME [OBJECT] [DEPS targets...] [PKG pkg-config modules...] [LIBS plain libs...]
#              [TEST_DEPS targets...] [TEST_LOCK resource] [TEST_PROPERTIES ctest properties...])
# One library per folder: globs the folder's own sources, adds code/ to the include path,
# and builds tests/*.cpp into NAME_tests when that folder exists. Tests sharing a
# TEST_LOCK never run at the same time; TEST_PROPERTIES go to every test of the program.
function(umbr_library name)
  cmake_parse_arguments(U "OBJECT" "TEST_LOCK" "DEPS;PKG;LIBS;TEST_DEPS;TEST_PROPERTIES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c
    ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(U_OBJECT)
    add_library(${name} OBJECT ${srcs})
  else()
    add_library(${name} STATIC ${srcs})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/code)
  target_link_libraries(${name} PUBLIC Threads::Threads ${U_DEPS} ${U_LIBS})
  umbr_link_packages(${name} PUBLIC ${U_PKG})
  if(UMBR_TESTS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    file(GLOB test_srcs CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
    if(test_srcs)
      add_executable(${name}_tests ${test_srcs} ${CMAKE_SOURCE_DIR}/cmake/TestMain.cpp)
      # Test files keep file-local fixtures and helpers of the same names.
      set_target_properties(${name}_tests PROPERTIES UNITY_BUILD OFF)
      # The undefined-behaviour checks guard the code under test; in the tests' own large
      # bodies they would cost a third of the sanitizer tree's compile time.
      if(UMBR_SANITIZE)
        target_compile_options(${name}_tests PRIVATE -fno-sanitize=undefined)
      endif()
      target_link_libraries(${name}_tests PRIVATE ${name} ${U_TEST_DEPS} GTest::gtest GTest::gmock)
      target_compile_definitions(${name}_tests PRIVATE
        UMBR_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
        UMBR_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        UMBR_BINARY_DIR="${CMAKE_BINARY_DIR}")
      set(properties ${U_TEST_PROPERTIES})
      if(U_TEST_LOCK)
        list(APPEND properties RESOURCE_LOCK ${U_TEST_LOCK})
      endif()
      # Listing the tests of a large sanitized program on a busy machine takes longer than the
      # default five seconds.
      if(properties)
        gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 PROPERTIES ${properties})
      else()
        gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120)
      endif()
    endif()
  endif()
endfunction()

# The staged game folder: the executable, the sample data and what the generators write.
set(UMBR_GAME_DIR ${CMAKE_BINARY_DIR}/game)

# umbr_program(NAME [GAME] [DEPS targets...] [PKG modules...] [LIBS libs...])
# An executable from the folder's own sources; GAME puts it into the staged game folder.
function(umbr_program name)
  cmake_parse_arguments(U "GAME" "" "DEPS;PKG;LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c
    ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/code)
  target_link_libraries(${name} PRIVATE Threads::Threads ${U_DEPS} ${U_LIBS})
  umbr_link_packages(${name} PRIVATE ${U_PKG})
  if(U_GAME)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${UMBR_GAME_DIR})
  endif()
endfunction()

# umbr_generator(NAME [SOURCES files...] [DEPS targets...] [PKG modules...] [LIBS libs...]
#                [ARGS arguments...] [INPUTS files...] [OUTPUTS files...])
# Builds a sample-data generator program and runs it at build time as
#   NAME <staged game folder> ARGS...
# It must write only below that folder and give the same bytes on every run.
# SOURCES default to the folder's *.cpp (the folder's own library, if any, goes in DEPS).
# It runs again when the program or one of INPUTS changes; OUTPUTS (paths relative to
# the game folder) are declared so that other rules may depend on them.
# The stage_game target depends on every generator.
function(umbr_generator name)
  cmake_parse_arguments(U "" "" "SOURCES;DEPS;PKG;LIBS;ARGS;INPUTS;OUTPUTS" ${ARGN})
  if(NOT U_SOURCES)
    file(GLOB U_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${U_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/code ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE Threads::Threads ${U_DEPS} ${U_LIBS})
  umbr_link_packages(${name} PRIVATE ${U_PKG})
  set(outputs)
  foreach(out IN LISTS U_OUTPUTS)
    list(APPEND outputs ${UMBR_GAME_DIR}/${out})
  endforeach()
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.stamp)
  add_custom_command(OUTPUT ${stamp}
    BYPRODUCTS ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${UMBR_GAME_DIR}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:${name}> ${UMBR_GAME_DIR} ${U_ARGS}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${name} ${U_INPUTS}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    COMMENT "Generating sample data: ${name}"
    VERBATIM)
  add_custom_target(${name}_data ALL DEPENDS ${stamp})
  set_property(GLOBAL APPEND PROPERTY UMBR_GENERATOR_TARGETS ${name}_data)
endfunction()
