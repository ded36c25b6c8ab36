# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack in its staging folder before it packs a Debian package
# (CPACK_PRE_BUILD_SCRIPTS): what Debian's policy asks of a package beyond
# the installation itself. The manual compressed, and in the documentation
# folder the changelog and the copyright file in Debian's form (pointing at
# the system's copy of the GPL). The root CMakeLists.txt passes the
# CPACK_TIDEREACH_* values: the folders as GNUInstallDirs has them, the
# prefix the build was configured for, the release date and the copyright
# file.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
# Debian keeps games in /usr/games and their data in /usr/share/games, and
# lintian refuses a package of section games without a program there.
if(NOT CPACK_TIDEREACH_BUILT_PREFIX STREQUAL CPACK_PACKAGING_INSTALL_PREFIX OR NOT CPACK_TIDEREACH_BINDIR STREQUAL "games")
  message(WARNING "this build is for ${CPACK_TIDEREACH_BUILT_PREFIX}/${CPACK_TIDEREACH_BINDIR}, packed for "
                  "${CPACK_PACKAGING_INSTALL_PREFIX}: the game runs, but for Debian's layout configure the build with "
                  "-DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games")
endif()

# A folder of the installation, relative to the prefix or absolute, in the
# staging folder.
function(staged var path)
  if(IS_ABSOLUTE ${path})
    set(${var} ${CPACK_TEMPORARY_DIRECTORY}${path} PARENT_SCOPE)
  else()
    set(${var} ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${path} PARENT_SCOPE)
  endif()
endfunction()
staged(manual ${CPACK_TIDEREACH_MANUAL})
staged(doc ${CPACK_TIDEREACH_DOCDIR})

# -n: no name or time stamp in the archive, so the package builds the same twice.
function(gzip_in_place file)
  execute_process(COMMAND gzip -9nf ${file} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot compress ${file}")
  endif()
endfunction()

gzip_in_place(${manual})

execute_process(COMMAND date -u -R -d ${CPACK_TIDEREACH_RELEASE_DATE} OUTPUT_VARIABLE released
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot read the release date ${CPACK_TIDEREACH_RELEASE_DATE}")
endif()
file(WRITE ${doc}/changelog
     "tidereach (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium\n\n"
     "  * Release ${CPACK_PACKAGE_VERSION}; its notes are in the package's AppStream file.\n\n"
     " -- ${CPACK_DEBIAN_PACKAGE_MAINTAINER}  ${released}\n")
gzip_in_place(${doc}/changelog)
configure_file(${CPACK_TIDEREACH_COPYRIGHT} ${doc}/copyright COPYONLY)
