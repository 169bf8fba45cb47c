# What is installed beside the program (its manual page, the shells'
# completions, the licences, the changelog), and the Debian package made of it all
# (make package, or cpack -G DEB in the build folder).

# The manual page and the changelog compressed as Debian wants them (-n: no
# name or time inside, so the same text gives the same bytes).
foreach(name quorvex.1 changelog)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/doc/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/doc/${name} ${PROJECT_BINARY_DIR}/doc/${name}
    COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/doc/${name}
    DEPENDS ${PROJECT_SOURCE_DIR}/doc/${name}
    VERBATIM)
endforeach()
set(manual_page ${PROJECT_BINARY_DIR}/doc/quorvex.1.gz)
set(changelog ${PROJECT_BINARY_DIR}/doc/changelog.gz)

# The completions are written by the program from its own parser, so they
# name every subcommand and option it has.
set(bash_completion ${PROJECT_BINARY_DIR}/share/bash-completion/completions/quorvex)
set(zsh_completion ${PROJECT_BINARY_DIR}/share/zsh/vendor-completions/_quorvex)
foreach(shell bash zsh)
  add_custom_command(OUTPUT ${${shell}_completion}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:quorvex> -DCOMPLETION_SHELL=${shell}
            -DOUTPUT=${${shell}_completion} -P ${PROJECT_SOURCE_DIR}/cmake/WriteCompletion.cmake
    DEPENDS quorvex ${PROJECT_SOURCE_DIR}/cmake/WriteCompletion.cmake
    VERBATIM)
endforeach()
add_custom_target(installed_files ALL
  DEPENDS ${manual_page} ${changelog} ${bash_completion} ${zsh_completion})

install(FILES ${manual_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${bash_completion} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${zsh_completion} DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES ${PROJECT_SOURCE_DIR}/doc/copyright ${changelog} ${PROJECT_SOURCE_DIR}/doc/output-columns.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package. dpkg-shlibdeps finds the shared libraries; what the
# program opens without linking is named by hand: the pictures' font, the
# certificates https needs, the time zones, the country file of callsigns
# and DXCC entities. cups-client gives lp for the printed copy.
set(QUORVEX_PACKAGE_MAINTAINER "QUORVEX developers <quorvex@example.org>"
    CACHE STRING "The Debian package's Maintainer field")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvex)
set(CPACK_PACKAGE_VENDOR "QUORVEX developers")
set(CPACK_PACKAGE_CONTACT "${QUORVEX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hour-by-hour MUF prediction of a short-wave path")
set(CPACK_PACKAGE_DESCRIPTION
"QUORVEX predicts short-wave sky-wave propagation for radio amateurs: the
maximum usable frequency (MUF) of the F layer over one path for every UTC
hour of a day, with the great-circle bearing and distance.
It runs as a text-screen dialogue, or from the command line with the report,
CSV or JSON as output (one case or a batch), and draws world maps of the MUF
from a station in the terminal, as PNG or SVG pictures, or as CSV or GeoJSON.
The report can be printed on an Epson-compatible line printer, through a
print spooler, or into a PDF file.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, ca-certificates, tzdata, hamradio-files")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client")
include(CPack)
