# What `cmake --install` puts on a desktop, and the .deb that CPack builds from it.
include(GNUInstallDirs)

# The launcher finds the program beside itself and the samples in ../share/ctprep.
install(TARGETS ctprep RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS packaging/ctprep-launcher DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ctprep-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(DIRECTORY sample/tests sample/testback DESTINATION ${CMAKE_INSTALL_DATADIR}/ctprep/sample)
install(FILES packaging/ctprep.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES icons/ctprep.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES icons/hicolor/${size}x${size}/apps/ctprep.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

install(FILES README.md packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES packaging/ctprep.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian keeps manual pages and the changelog compressed, with no name or time in the gzip header
# so that the same sources give the same package. Both belong to Unix systems, which have gzip.
if(UNIX)
    set(gzipped_dir ${CMAKE_CURRENT_BINARY_DIR}/gzipped)
    set(gzipped)
    foreach(page ctprep ctprep-tool ctprep-launcher changelog)
        set(source ${CMAKE_CURRENT_SOURCE_DIR}/packaging/${page})
        if(page STREQUAL changelog)
            set(destination ${CMAKE_INSTALL_DOCDIR})
        else()
            set(source ${CMAKE_CURRENT_SOURCE_DIR}/packaging/man/${page}.1)
            set(destination ${CMAKE_INSTALL_MANDIR}/man1)
        endif()
        get_filename_component(name ${source} NAME)
        add_custom_command(OUTPUT ${gzipped_dir}/${name}.gz
                           COMMAND ${CMAKE_COMMAND} -E make_directory ${gzipped_dir}
                           COMMAND gzip -9nc ${source} > ${gzipped_dir}/${name}.gz
                           DEPENDS ${source})
        list(APPEND gzipped ${gzipped_dir}/${name}.gz)
        install(FILES ${gzipped_dir}/${name}.gz DESTINATION ${destination})
    endforeach()
    add_custom_target(gzipped_docs ALL DEPENDS ${gzipped})
endif()
# Beside README.md as in the repository, so that its pictures show.
install(DIRECTORY docs/screenshots DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ctprep)
set(CPACK_PACKAGE_VENDOR "ctprep")
# The project's recorded contact, the same as in packaging/copyright and packaging/changelog.
set(CPACK_PACKAGE_CONTACT "ctprep developers <maintainers@users.noreply.c-seed-c07b16bb.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "quiz trainer for the centralised testing exam")
# One line of the control file each; Debian's lines end before 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A desktop trainer with a Russian interface for students practising the\n"
    "school-leaving centralised testing exam: multiple-choice and typed-answer\n"
    "questions against a countdown, the points and a graph of weak topics at the\n"
    "end. Tests are plain text files; the menu entry keeps each user's tests in a\n"
    "folder of their own. ctprep-tool checks and builds test files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The captions are in Times New Roman; Liberation Serif has the same metrics.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation2)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
