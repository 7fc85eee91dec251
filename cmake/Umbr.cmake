# umbr_library(NAME [OBJECT] [DEPS targets...] [PKG pkg-config modules...] [LIBS plain libs...])
# One library per folder: globs the folder's own sources, adds code/ to the include path,
# and builds tests/*.cpp into NAME_tests when that folder exists.
function(umbr_library name)
  cmake_parse_arguments(U "OBJECT" "" "DEPS;PKG;LIBS;TEST_DEPS" ${ARGN})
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
  foreach(pkg IN LISTS U_PKG)
    string(MAKE_C_IDENTIFIER "PKG_${pkg}" var)
    if(NOT TARGET PkgConfig::${var})
      pkg_check_modules(${var} REQUIRED IMPORTED_TARGET GLOBAL ${pkg})
    endif()
    target_link_libraries(${name} PUBLIC PkgConfig::${var})
  endforeach()
  if(UMBR_TESTS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    file(GLOB test_srcs CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
    if(test_srcs)
      add_executable(${name}_tests ${test_srcs})
      target_link_libraries(${name}_tests PRIVATE ${name} ${U_TEST_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
      target_compile_definitions(${name}_tests PRIVATE
        UMBR_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
        UMBR_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        UMBR_BINARY_DIR="${CMAKE_BINARY_DIR}")
      gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
    endif()
  endif()
endfunction()
