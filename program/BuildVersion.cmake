# SPDX-License-Identifier: GPL-3.0-or-later
# Run at every build (cmake -P): writes BuildVersion.h with the commit the
# program is built from, touching the file only when the commit changed, so
# that an unchanged tree rebuilds nothing.
#   -DSOURCE_DIR=<the project> -DOUTPUT=<the header>
execute_process(
  COMMAND git -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
  OUTPUT_VARIABLE commit
  OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_QUIET
  RESULT_VARIABLE failed)
if(failed OR commit STREQUAL "")
  set(commit "unknown")
else()
  execute_process(COMMAND git -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
                  OUTPUT_VARIABLE changes ERROR_QUIET)
  if(NOT changes STREQUAL "")
    set(commit "${commit}+changes")
  endif()
endif()
set(text "// Written by the build: the commit the program is built from.\n#pragma once\n#define TIDEREACH_COMMIT \"${commit}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
