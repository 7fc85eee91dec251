# libFuzzer targets (clang only), built when UMBR_FUZZ is ON; scripts/fuzz makes
# such a tree in build/fuzz and runs every target for a bounded time.
#
# umbr_fuzz_target(NAME SOURCES files... DEPS targets... [SAMPLES files...] [SEEDS] [SELF_SEED])
# builds NAME from SOURCES (which define LLVMFuzzerTestOneInput) against DEPS.
# Seeds are the files in corpus/NAME/ beside the calling CMakeLists.txt, the
# SAMPLES (sample data files, copied), with SEEDS what the seed generator
# (tools/fuzzseeds) writes for NAME, and with SELF_SEED the file the target
# itself writes after each build when run with FUZZ_WRITE_SEED=<file> (for
# inputs only the game can make, such as a saved game); an optional
# corpus/NAME.dict is passed to
# the fuzzer as its dictionary. Each target is listed in
# <build>/fuzz_targets.txt for the script.
# With REPLAY, a tree with tests and without UMBR_FUZZ builds NAME_replay instead
# (cmake/FuzzReplay.cpp as its main): the test NAME_replay runs it over the seeds
# and damaged copies of them.
option(UMBR_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

set(UMBR_FUZZ_MANIFEST ${CMAKE_BINARY_DIR}/fuzz_targets.txt)
if(UMBR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "UMBR_FUZZ needs clang (CXX=clang++)")
  endif()
  # Everything is instrumented for coverage and checked by the sanitizers; only
  # the fuzz executables link the fuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  file(WRITE ${UMBR_FUZZ_MANIFEST} "")
endif()

function(umbr_fuzz_target name)
  cmake_parse_arguments(F "SEEDS;SELF_SEED;REPLAY" "" "SOURCES;DEPS;SAMPLES" ${ARGN})
  if(NOT UMBR_FUZZ)
    if(F_REPLAY AND UMBR_TESTS)
      umbr_fuzz_replay(${name})
    endif()
    return()
  endif()
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
  if(F_SAMPLES OR F_SEEDS)
    # Made seeds go to a folder of their own in the build tree, next to the
    # committed ones (the script takes a ":"-separated list).
    set(made ${CMAKE_CURRENT_BINARY_DIR}/seeds/${name})
    set(commands COMMAND ${CMAKE_COMMAND} -E rm -rf ${made} COMMAND ${CMAKE_COMMAND} -E make_directory ${made})
    set(inputs)
    foreach(sample IN LISTS F_SAMPLES)
      get_filename_component(file ${sample} NAME)
      string(MD5 tag ${sample})
      string(SUBSTRING ${tag} 0 8 tag)
      list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy ${sample} ${made}/${tag}-${file})
      list(APPEND inputs ${sample})
    endforeach()
    if(F_SEEDS)
      list(APPEND commands COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
           $<TARGET_FILE:fuzz_seeds> ${name} ${made})
      list(APPEND inputs fuzz_seeds)
    endif()
    add_custom_command(OUTPUT ${made}.stamp ${commands}
      COMMAND ${CMAKE_COMMAND} -E touch ${made}.stamp
      DEPENDS ${inputs}
      COMMENT "Fuzz seeds of ${name}"
      VERBATIM)
    add_custom_target(${name}_seeds DEPENDS ${made}.stamp)
    add_dependencies(${name} ${name}_seeds)
    string(APPEND seeds ":${made}")
  endif()
  if(F_SELF_SEED)
    set(self ${CMAKE_CURRENT_BINARY_DIR}/seeds/${name}_self)
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E make_directory ${self}
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 FUZZ_WRITE_SEED=${self}/${name}.seed
              $<TARGET_FILE:${name}> -runs=1
      COMMENT "Fuzz seed of ${name}"
      VERBATIM)
    string(APPEND seeds ":${self}")
  endif()
  set(dict ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name}.dict)
  if(NOT EXISTS ${dict})
    set(dict "")
  endif()
  # name, executable, seed folder, dictionary: one line, tab-separated
  file(APPEND ${UMBR_FUZZ_MANIFEST} "${name}\t${CMAKE_CURRENT_BINARY_DIR}/${name}\t${seeds}\t${dict}\n")
endfunction()

# The replay of a fuzz target in the test tree (see REPLAY above); called with
# the parsed arguments of umbr_fuzz_target in scope.
macro(umbr_fuzz_replay name)
  add_executable(${name}_replay ${F_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/FuzzReplay.cpp)
  target_include_directories(${name}_replay PRIVATE ${CMAKE_SOURCE_DIR}/code)
  target_link_libraries(${name}_replay PRIVATE ${F_DEPS})
  set(replay_inputs ${F_SAMPLES})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
    list(APPEND replay_inputs ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
  endif()
  if(F_SELF_SEED)
    # The target writes its own seed first (an empty run with FUZZ_WRITE_SEED).
    set(replay_seed ${CMAKE_CURRENT_BINARY_DIR}/${name}_replay.seed)
    add_test(NAME ${name}_replay
      COMMAND sh -c "FUZZ_WRITE_SEED=\"$1\" \"$0\" && exec \"$0\" \"$@\""
              $<TARGET_FILE:${name}_replay> ${replay_seed} ${replay_inputs}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  else()
    add_test(NAME ${name}_replay COMMAND ${name}_replay ${replay_inputs}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
endmacro()
