# How the editor is installed and packaged: a desktop program on Linux, and what a Windows
# or macOS build needs to become one there.
set(app_id ${BUCH_APP_ID})
set(window_svg ${CMAKE_CURRENT_SOURCE_DIR}/window/icons/window.svg)

set_target_properties(Project1 PROPERTIES
    WIN32_EXECUTABLE ON
    MACOSX_BUNDLE ON
    MACOSX_BUNDLE_BUNDLE_NAME "${BUCH_NAME}"
    MACOSX_BUNDLE_GUI_IDENTIFIER "de.vardenholm.bucheditor"
    MACOSX_BUNDLE_BUNDLE_VERSION ${PROJECT_VERSION}
    MACOSX_BUNDLE_SHORT_VERSION_STRING ${PROJECT_VERSION}
    MACOSX_BUNDLE_ICON_FILE bucheditor.icns)

if(WIN32)
    # The executable's icon, from the same drawing as every other.
    set(ico ${CMAKE_CURRENT_BINARY_DIR}/bucheditor.ico)
    add_custom_command(OUTPUT ${ico}
        COMMAND render_icons ${ico} 16,24,32,48,64,256 ${window_svg}
        DEPENDS render_icons ${window_svg})
    # The icon and the version that Windows shows in the file's properties.
    set(VERSION_COMMAS ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0)
    configure_file(dist/bucheditor.rc.in ${CMAKE_CURRENT_BINARY_DIR}/bucheditor.rc @ONLY)
    target_sources(Project1 PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/bucheditor.rc ${ico})
    set_target_properties(Project1 PROPERTIES OUTPUT_NAME ${app_id})
elseif(APPLE)
    set(iconset ${CMAKE_CURRENT_BINARY_DIR}/bucheditor.iconset)
    set(icns ${CMAKE_CURRENT_BINARY_DIR}/bucheditor.icns)
    add_custom_command(OUTPUT ${icns}
        COMMAND render_icons ${iconset} 0,16,32,64,128,256,512,1024 ${window_svg}
        COMMAND ${CMAKE_COMMAND} -DDIR=${iconset} -P ${CMAKE_CURRENT_SOURCE_DIR}/dist/iconset-names.cmake
        COMMAND iconutil -c icns -o ${icns} ${iconset}
        DEPENDS render_icons ${window_svg})
    set_source_files_properties(${icns} PROPERTIES MACOSX_PACKAGE_LOCATION Resources)
    target_sources(Project1 PRIVATE ${icns})
endif()

include(GNUInstallDirs)
if(WIN32 OR APPLE)
    install(TARGETS Project1 BUNDLE DESTINATION . RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
else()
    # Under a name of its own on the PATH, with a desktop entry and icons in the standard
    # places, so that the desktop's menu offers it like any other program.
    install(PROGRAMS $<TARGET_FILE:Project1> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${app_id})
    configure_file(dist/bucheditor.desktop.in ${CMAKE_CURRENT_BINARY_DIR}/${app_id}.desktop @ONLY)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${app_id}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    # A book opens with a double-click: the file type, named by its ending, and the program
    # that opens it.
    configure_file(dist/bucheditor-mime.xml.in ${CMAKE_CURRENT_BINARY_DIR}/${app_id}.xml @ONLY)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${app_id}.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
    install(FILES ${window_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${app_id}.svg)
    foreach(size IN LISTS WINDOW_ICON_SIZES)
        install(FILES ${WINDOW_ICON_DIR}/window-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${app_id}.png)
    endforeach()
endif()

set(CPACK_PACKAGE_NAME ${app_id})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vardenholm")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor für die Bücher des Spiels Vardenholm")
set(CPACK_PACKAGE_DESCRIPTION
    "Gestaltet Bücher für das Vardenholm Baumeld: drei Schriftarten, zehn Farben, drei \
Ausrichtungen und Bilder, exportiert als Quelltext in die Zwischenablage.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BUCH_NAME} <bucheditor@vardenholm.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
# The Qt libraries it links come from dpkg-shlibdeps; the platform plugins and Qt's German
# texts are loaded at run time, so no link shows them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-dejavu-core, fonts-urw-base35, hunspell-de-de-frami | hunspell-de-de, mythes-de")
include(CPack)
