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
set(CPACK_PACKAGE_FILE_NAME Tevalo-and-Pellara-${TEVALO_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tevalo)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES ON)
# The NSIS code below holds "${...}" and "$R0": written into the CPack configuration as it is.
set(CPACK_VERBATIM_VARIABLES ON)

# Start-menu shortcuts: executable name, then the shortcut's text.
set(CPACK_PACKAGE_EXECUTABLES Tevalo Tevalo Pellara Pellara)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_DISPLAY_NAME "Tevalo and Pellara")
set(CPACK_NSIS_PACKAGE_NAME "Tevalo and Pellara")  # also the Start-menu folder
set(CPACK_NSIS_INSTALLED_ICON_NAME Tevalo.exe)
set(CPACK_NSIS_MUI_ICON ${CMAKE_SOURCE_DIR}/res/tevalo/tevalo.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_SOURCE_DIR}/res/tevalo/tevalo.ico)
set(CPACK_NSIS_IGNORE_LICENSE_PAGE ON)
# The installer's own uninstaller goes under another name: Uninstall.exe (tools/uninstall) runs it
# in place and returns when it is done, which the installer's own cannot do when started by itself.
# Only the installer carries it, not the zip.
set(CPACK_NSIS_UNINSTALL_NAME uninstall-core)
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS
  "  File \"/oname=$INSTDIR\\Uninstall.exe\" \"${CMAKE_BINARY_DIR}/tools/uninstall/Uninstall.exe\"\n")
set(CPACK_NSIS_MUI_FINISHPAGE_RUN Tevalo.exe)

# The product's name stands where the packager's version line would (CPack's own setting for it
# uses a trim option makensis has only on Windows).
set(CPACK_NSIS_DEFINES "  BrandingText \"Tevalo and Pellara ${TEVALO_VERSION}\"\n")
# A program that runs holds its files: installing or uninstalling first asks to close it (a
# silent run closes it without asking), then waits until its window has gone.
string(APPEND CPACK_NSIS_DEFINES [=[
  !define MUI_FINISHPAGE_RUN_TEXT "Run Tevalo"
  !include "WinMessages.nsh"
  !macro CLOSE_RUNNING_PROGRAM_FUNCTION PREFIX
  Function ${PREFIX}CloseRunningProgram
    Exch $R0
    Exch
    Exch $R1
    Push $R2
    Push $R3
    FindWindow $R2 "$R0"
    IntCmp $R2 0 done
    MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION "$R1 is running. Click OK to close it and go on, or Cancel to stop." /SD IDOK IDOK close
    Quit
  close:
    SendMessage $R2 ${WM_CLOSE} 0 0
    StrCpy $R3 0
  wait:
    Sleep 200
    FindWindow $R2 "$R0"
    IntCmp $R2 0 gone
    IntOp $R3 $R3 + 1
    IntCmp $R3 50 gone wait gone
  gone:
    Sleep 500
  done:
    Pop $R3
    Pop $R2
    Pop $R1
    Pop $R0
  FunctionEnd
  !macroend
  !insertmacro CLOSE_RUNNING_PROGRAM_FUNCTION ""
  !insertmacro CLOSE_RUNNING_PROGRAM_FUNCTION "un."
]=])
set(CLOSE_RUNNING_PROGRAMS [=[
  Push "Tevalo"
  Push "QuorvaneTevalo_OJMODNR3R"
  Call PREFIXCloseRunningProgram
  Push "Pellara"
  Push "QuorvanePellara_JIO9OSE"
  Call PREFIXCloseRunningProgram
]=])
string(REPLACE PREFIX "" CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS "${CLOSE_RUNNING_PROGRAMS}")
string(REPLACE PREFIX "un." CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "${CLOSE_RUNNING_PROGRAMS}")
# Uninstall.exe is not among the installed files: started from the Start menu's shortcut, the
# installer's own uninstaller removes it here (started through it, it removes itself).
string(APPEND CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "  Delete \"$INSTDIR\\Uninstall.exe\"\n")
# makensis builds a 32-bit installer unless told otherwise, and that one installs nothing where
# only 64-bit programs run; CMake has no setting for the target, so it rides on the compressor line.
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma\n  Unicode true\n  Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")

include(CPack)
