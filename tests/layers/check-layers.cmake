# SPDX-License-Identifier: GPL-3.0-or-later
# Compiles a one-line source per case with the include folders of a layer's
# own sources (INCLUDES, written by CMakeLists.txt beside it) and checks that
# the header is reached, or missed as a file not found: a miss for any other
# reason would prove nothing.
#
#   cmake -DCOMPILER=c++ -DSTANDARD=-std=c++20 -DINCLUDES=FILE -DPROBES=FOLDER -P check-layers.cmake
cmake_minimum_required(VERSION 3.25)
include(${INCLUDES})
file(REMOVE_RECURSE ${PROBES})
file(MAKE_DIRECTORY ${PROBES})
set(failures 0)
set(count 0)

# layer: a library without its tidereach_ prefix; header: as an #include
# names it in quotes (game/State.h), or <SDL.h>; outcome: reached or missed.
function(expect layer header outcome)
  math(EXPR n "${count} + 1")
  set(count ${n} PARENT_SCOPE)
  set(probe ${PROBES}/probe-${n}.cpp)
  if(header MATCHES "^<")
    file(WRITE ${probe} "#include ${header}\n")
  else()
    file(WRITE ${probe} "#include \"${header}\"\n")
  endif()
  set(flags ${STANDARD} -fsyntax-only)
  foreach(folder ${${layer}_includes})
    if(NOT folder IN_LIST implicit_includes)
      list(APPEND flags -I${folder})
    endif()
  endforeach()
  execute_process(COMMAND ${COMPILER} ${flags} ${probe} RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  string(REGEX REPLACE "^<(.*)>$" "\\1" name "${header}")
  string(FIND "${output}" "${name}" named)
  if(outcome STREQUAL "reached" AND result EQUAL 0)
    return()
  endif()
  if(outcome STREQUAL "missed" AND NOT result EQUAL 0 AND NOT named EQUAL -1
     AND output MATCHES "No such file or directory|file not found")
    return()
  endif()
  message(SEND_ERROR "${layer} should have ${outcome} ${header}; the compiler said (${result}):\n${output}")
  math(EXPR f "${failures} + 1")
  set(failures ${f} PARENT_SCOPE)
endfunction()

# The player's files stand on the system alone.
expect(files files/DataFolder.h reached)
expect(files platform/Platform.h missed)
expect(files game/State.h missed)
# The graphics know nothing of the game or the machine.
expect(graphics graphics/Sprites.h reached)
expect(graphics game/State.h missed)
expect(graphics platform/Platform.h missed)
expect(graphics platform/sdl/SdlSession.h missed)
# The seam publishes its own folder, not the platforms below it.
expect(platform platform/Platform.h reached)
expect(platform platform/sdl/SdlSession.h missed)
expect(platform platform/scripted/ScriptedPlatform.h missed)
expect(platform graphics/DrawSurf.h missed)
expect(platform_scripted platform/scripted/ScriptedPlatform.h reached)
expect(platform_scripted platform/sdl/SdlSession.h missed)
expect(platform_scripted <SDL.h> missed)
expect(platform_sdl platform/sdl/SdlSession.h reached)
expect(platform_sdl <SDL.h> reached)
expect(platform_sdl game/State.h missed)
# The game: the drawing surface, the seam and the player's files, and
# nothing of SDL, the platforms, the screens, the resources or the program.
expect(game graphics/DrawSurf.h reached)
expect(game platform/Platform.h reached)
expect(game files/SafeFile.h reached)
expect(game platform/sdl/SdlSession.h missed)
expect(game platform/scripted/ScriptedPlatform.h missed)
expect(game screens/Screens.h missed)
expect(game resources/BuiltInResources.h missed)
expect(game program/Settings.h missed)
expect(game <SDL.h> missed)
# The screens read the game and draw into the surface, never on SDL.
expect(screens game/State.h reached)
expect(screens platform/sdl/SdlPlatform.h missed)
expect(screens program/Settings.h missed)
expect(screens <SDL.h> missed)
expect(resources resources/BuiltInResources.h reached)
expect(resources screens/Screens.h missed)
# The program wires them all together.
expect(program screens/Screens.h reached)
expect(program platform/sdl/SdlSession.h reached)
expect(program files/PlayerHome.h reached)

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} of ${count} includes crossed the layers wrongly")
endif()
message(STATUS "${count} includes reached or missed as the layers allow")
