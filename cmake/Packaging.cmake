# The release packages: an NSIS installer and a portable zip of the same files, made by CPack
# (scripts/release.sh). Both hold the two programs, their "Skin" folder and tevalo-record.exe.
# The package version is Tevalo's, taken from add_program like every other use of it.

install(TARGETS Tevalo Pellara tevalo-record RUNTIME DESTINATION .)
install(FILES ${SKIN_FILES} DESTINATION Skin)

get_target_property(TEVALO_VERSION Tevalo PRODUCT_VERSION)
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME Tevalo)
set(CPACK_PACKAGE_VENDOR Quorvane)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tevalo mouse and keyboard recorder and Pellara mouse recorder")
set(CPACK_PACKAGE_VERSION ${TEVALO_VERSION})
set(CPACK_PACKAGE_FILE_NAME Tevalo-${TEVALO_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tevalo)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES ON)

# Start-menu shortcuts: executable name, then the shortcut's text.
set(CPACK_PACKAGE_EXECUTABLES Tevalo Tevalo Pellara Pellara)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_DISPLAY_NAME "Tevalo and Pellara")
set(CPACK_NSIS_PACKAGE_NAME "Tevalo and Pellara")  # also the Start-menu folder
set(CPACK_NSIS_INSTALLED_ICON_NAME Tevalo.exe)
set(CPACK_NSIS_MUI_ICON ${CMAKE_SOURCE_DIR}/res/tevalo/tevalo.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_SOURCE_DIR}/res/tevalo/tevalo.ico)
set(CPACK_NSIS_IGNORE_LICENSE_PAGE ON)
# makensis builds a 32-bit installer unless told otherwise, and that one installs nothing where
# only 64-bit programs run; CMake has no setting for the target, so it rides on the compressor line.
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma\n  Unicode true\n  Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")

include(CPack)
