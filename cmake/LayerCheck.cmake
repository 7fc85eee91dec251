# Tests of scripts/check-layers: the source tree passes, and small trees written
# here with one arrow pointing the wrong way each fail, naming that arrow.
set(_layer_root ${CMAKE_BINARY_DIR}/layer_check)

# _layer_tree(NAME "path|content" ...): writes a tree of files under the case's folder.
function(_layer_tree name)
  file(REMOVE_RECURSE ${_layer_root}/${name})
  foreach(entry IN LISTS ARGN)
    string(FIND "${entry}" "|" bar)
    string(SUBSTRING "${entry}" 0 ${bar} path)
    math(EXPR start "${bar} + 1")
    string(SUBSTRING "${entry}" ${start} -1 content)
    file(WRITE ${_layer_root}/${name}/${path} "${content}\n")
  endforeach()
endfunction()

# _layer_case(NAME EXPECTED "path|content" ...): the check must print EXPECTED
# (a regular expression) and fail.
function(_layer_case name expected)
  _layer_tree(${name} ${ARGN})
  add_test(NAME LayerCheck.Fails.${name}
    COMMAND sh -c "\"$0\" \"$1\"; echo \"exit status $?\"" ${CMAKE_SOURCE_DIR}/scripts/check-layers ${_layer_root}/${name})
  set_tests_properties(LayerCheck.Fails.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}.*exit status 1")
endfunction()

add_test(NAME LayerCheck.SourceTreePointsDown COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-layers ${CMAKE_SOURCE_DIR})

set(_engine_lib "code/umbr/gui/CMakeLists.txt|umbr_library(umbr_gui DEPS umbr_gfx)")
set(_gfx_lib "code/umbr/gfx/CMakeLists.txt|umbr_library(umbr_gfx)")
set(_game_lib "code/game/shell/CMakeLists.txt|umbr_library(game_shell DEPS umbr_gui)")
set(_game_header "code/game/shell/Profile.h|#pragma once")

_layer_case(EngineListsAGameLibrary "arrow up: code/umbr/gui -> code/game/shell \\(cmake:game_shell\\)"
  "code/umbr/gui/CMakeLists.txt|umbr_library(umbr_gui DEPS umbr_gfx game_shell)"
  ${_gfx_lib} ${_game_lib})
_layer_case(EngineHeaderIncludesTheGame "arrow up: code/umbr/gui -> code/game/shell \\(code/umbr/gui/Dialog.h\\)"
  ${_engine_lib} ${_gfx_lib} ${_game_lib} ${_game_header}
  "code/umbr/gui/Dialog.h|#include \"game/shell/Profile.h\"")
_layer_case(EngineTestIncludesTheGame "arrow up: code/umbr/gui -> code/game/shell \\(code/umbr/gui/tests/DialogTest.cpp\\)"
  ${_engine_lib} ${_gfx_lib} ${_game_lib} ${_game_header}
  "code/umbr/gui/tests/DialogTest.cpp|#include \"game/shell/Profile.h\"")
_layer_case(PlatformIncludesTheEngine "arrow up: code/platform/core -> code/umbr/gfx"
  ${_gfx_lib} "code/umbr/gfx/aImage.h|#pragma once"
  "code/platform/core/CMakeLists.txt|umbr_library(plat_core)"
  "code/platform/core/Window.cpp|#include \"umbr/gfx/aImage.h\"")
_layer_case(GfxIncludesTheGui "arrow in a loop: code/umbr/gfx -> code/umbr/gui \\(code/umbr/gfx/aAdvAnim.cpp\\)"
  ${_engine_lib} ${_gfx_lib} "code/umbr/gui/aMarkupParser.h|#pragma once"
  "code/umbr/gfx/aAdvAnim.cpp|#include \"umbr/gui/aMarkupParser.h\"")
_layer_case(KernelAndUtilListEachOther "arrow in a loop: code/umbr/util -> code/umbr/kernel"
  "code/umbr/kernel/CMakeLists.txt|umbr_library(umbr_kernel DEPS umbr_util)"
  "code/umbr/util/CMakeLists.txt|umbr_library(umbr_util DEPS umbr_kernel)")
_layer_case(ALoopOfThree "arrow in a loop: code/umbr/c -> code/umbr/a"
  "code/umbr/a/CMakeLists.txt|umbr_library(umbr_a DEPS umbr_b)"
  "code/umbr/b/CMakeLists.txt|umbr_library(umbr_b DEPS umbr_c)"
  "code/umbr/c/CMakeLists.txt|umbr_library(umbr_c)"
  "code/umbr/c/c.cpp|#include \"umbr/a/a.h\""
  "code/umbr/a/a.h|#pragma once")
_layer_case(GameLogicAndShellListEachOther "arrow in a loop: code/game/shell -> code/game/SpyGame"
  "code/game/shell/CMakeLists.txt|umbr_library(game_shell DEPS game_rooms)"
  "code/game/SpyGame/Rooms/CMakeLists.txt|umbr_library(game_rooms OBJECT DEPS game_shell)")

_layer_case(RoomsAndDialogsIncludeEachOther
  "arrow in a loop: code/game/SpyGame/Rooms -> code/game/SpyGame/dialogs \\(code/game/SpyGame/Rooms/CRoomBase.h\\)"
  "code/game/SpyGame/Rooms/CMakeLists.txt|umbr_library(game_rooms OBJECT)"
  "code/game/SpyGame/dialogs/CMakeLists.txt|umbr_library(game_ingame_dialogs DEPS game_rooms)"
  "code/game/SpyGame/Rooms/CRoomBase.h|#include \"game/SpyGame/dialogs/CInGameDialogs.h\""
  "code/game/SpyGame/dialogs/CInGameDialogs.h|#include \"game/SpyGame/Rooms/CRoomBase.h\"")

# A tree of the same shape with every arrow pointing down passes: the cases
# fail for their arrow, not for their shape.
_layer_tree(SoundTree ${_engine_lib} ${_gfx_lib} ${_game_lib} ${_game_header}
  "code/game/shell/Profile.cpp|#include \"umbr/gui/Dialog.h\"" "code/umbr/gui/Dialog.h|#pragma once"
  "code/umbr/gui/tests/DialogTest.cpp|#include \"umbr/gfx/aImage.h\"" "code/umbr/gfx/aImage.h|#pragma once")
add_test(NAME LayerCheck.SoundTreePasses COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-layers ${_layer_root}/SoundTree)
