# Installing: `cmake --install <build folder>` puts the deliverables into the
# program folder, the install prefix (by default /opt/fiscora2003): the
# programs, the module and its French texts, the libraries loaded on first
# use, the version records, the help sets and the review-mark font, each
# installed by the folder that builds it. This is the folder the update
# program keeps current. Below it, share/ holds the desktop entry and the
# icon by which a desktop lists the program.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX /opt/fiscora2003 CACHE PATH "The program folder the deliverables are installed into" FORCE)
endif()

set(FISCORA_DESKTOP_NAME fiscora2003)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/install/fiscora2003.svg
        DESTINATION share/icons/hicolor/scalable/apps RENAME ${FISCORA_DESKTOP_NAME}.svg)
# The entry names the program by its path in the prefix given to the
# install, which may differ from the one the build was configured with.
install(CODE "
  set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
  set(FISCORA_DESKTOP_ICON \"\${prefix}/share/icons/hicolor/scalable/apps/${FISCORA_DESKTOP_NAME}.svg\")
  set(FISCORA_DESKTOP_EXEC \"\${prefix}/Fiscora2003\")
  configure_file(\"${CMAKE_SOURCE_DIR}/cmake/install/fiscora2003.desktop.in\"
                 \"\$ENV{DESTDIR}\${prefix}/share/applications/${FISCORA_DESKTOP_NAME}.desktop\" @ONLY)
  message(STATUS \"Installing: \$ENV{DESTDIR}\${prefix}/share/applications/${FISCORA_DESKTOP_NAME}.desktop\")
")

# The install into a temporary prefix, then the installed programs run from
# there: Fiscora2003 opens a return, QFUpdate /exit ends the update program.
add_test(NAME install.prefix
         COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/tests/install-test.sh ${CMAKE_BINARY_DIR} $<TARGET_FILE:retcalc>
                 ${CMAKE_SOURCE_DIR}/app/tests/journeys/data/couple.txt)
set_tests_properties(install.prefix PROPERTIES LABELS install)
