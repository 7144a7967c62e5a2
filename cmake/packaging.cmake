# SPDX-License-Identifier: MIT
# Installation layout and the Debian package (make deb).
install(TARGETS plivex RUNTIME DESTINATION bin)

# Debian wants man pages compressed, without a timestamp in the gzip header.
set(PLIVEX_MAN_PAGE ${PROJECT_BINARY_DIR}/plivex.1.gz)
add_custom_command(
  OUTPUT ${PLIVEX_MAN_PAGE}
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/docs/plivex.1 > ${PLIVEX_MAN_PAGE}
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/plivex.1
  VERBATIM)
add_custom_target(plivex_man_page ALL DEPENDS ${PLIVEX_MAN_PAGE})
install(FILES ${PLIVEX_MAN_PAGE} DESTINATION share/man/man1)

# Debian policy: the copyright file and the changelog (compressed) beside
# each package's documentation.
set(PLIVEX_CHANGELOG ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${PLIVEX_CHANGELOG}
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/cmake/debian/changelog > ${PLIVEX_CHANGELOG}
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/debian/changelog
  VERBATIM)
add_custom_target(plivex_changelog ALL DEPENDS ${PLIVEX_CHANGELOG})
install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright ${PLIVEX_CHANGELOG}
        DESTINATION share/doc/plivex)
# Found by bash-completion when plivex is first completed, and where Debian's
# zsh and fish look for completions that packages bring.
# (They are made from plivex's tables when it is built.)
install(FILES ${PROJECT_BINARY_DIR}/completions/plivex
        DESTINATION share/bash-completion/completions)
install(FILES ${PROJECT_BINARY_DIR}/completions/_plivex
        DESTINATION share/zsh/vendor-completions)
install(FILES ${PROJECT_BINARY_DIR}/completions/plivex.fish
        DESTINATION share/fish/vendor_completions.d)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plivex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "plivex developers <dev@plivex.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "look up and export the days you worked, from the Plivex scheduling service")
# Lines of the extended description stay under 80 columns, as lintian asks.
set(CPACK_PACKAGE_DESCRIPTION
    "An interactive console program that signs in to the Plivex\nworkforce-scheduling service, fetches your shift records for a period,\nfolds them into worked days and shows them as a table or exports them to\nCSV, JSON or XLSX.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The runtime libraries it links (libcurl, libfmt, libxlsxwriter, ...), as
# dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl is loaded at run time, so dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 (>= 7.88)")
# So is libsecret, for the keyring; without it plivex works as without a
# keyring, so it is recommended rather than required. The bash completion
# needs bash-completion's loader, which finds it on first use.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsecret-1-0, bash-completion")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
