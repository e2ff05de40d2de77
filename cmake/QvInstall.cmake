# What `cmake --install` puts under the prefix, by the GNU folder names: the
# program in bin, its shared libraries in the library folder, the shipped
# data in share/quellorvane, and what makes it a desktop program (the menu
# entry, the icon in the hicolor theme, the diagram and legend file types).

set(QV_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/quellorvane)
set(QV_INSTALLED_LIBRARIES qvplatform qvgfx rungcoreconvert rungcorese rungcore)

# The installed program finds its libraries relative to itself, so the prefix
# can be anywhere; the libraries find each other in their own folder.
file(RELATIVE_PATH _qv_bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set_target_properties(quellorvane PROPERTIES INSTALL_RPATH "$ORIGIN/${_qv_bin_to_lib}")
set_target_properties(${QV_INSTALLED_LIBRARIES} PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS quellorvane ${QV_INSTALLED_LIBRARIES}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

# Everything the build puts in its data folder, subfolders included; the
# program looks for it beside its own bin folder.
# Lock files that a running program leaves beside a library are not data.
install(DIRECTORY ${QV_DATA_OUTPUT_DIR}/ DESTINATION ${QV_INSTALL_DATA_DIR}
        PATTERN ".*.lock" EXCLUDE)

# The icon: the scalable drawing, and the bitmap sizes drawn from it at build
# time (into the build tree's share/icons, as they are installed).
add_subdirectory(${PROJECT_SOURCE_DIR}/tools/iconrender ${CMAKE_BINARY_DIR}/tools/iconrender)
set(QV_ICON_SOURCE ${PROJECT_SOURCE_DIR}/desktop/quellorvane.svg)
set(QV_ICON_SIZES 16 24 32 48 64 128 256)
set(QV_ICON_THEME_DIR ${CMAKE_BINARY_DIR}/share/icons/hicolor)
set(_qv_icon_bitmaps)
foreach(_size ${QV_ICON_SIZES})
  set(_folder ${QV_ICON_THEME_DIR}/${_size}x${_size}/apps)
  add_custom_command(OUTPUT ${_folder}/quellorvane.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_folder}
    COMMAND qv_iconrender ${QV_ICON_SOURCE} ${_size} ${_folder}/quellorvane.png
    DEPENDS qv_iconrender ${QV_ICON_SOURCE}
    COMMENT "Drawing the ${_size} pixel icon"
    VERBATIM)
  list(APPEND _qv_icon_bitmaps ${_folder}/quellorvane.png)
  install(FILES ${_folder}/quellorvane.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps)
endforeach()
add_custom_target(program_icons ALL DEPENDS ${_qv_icon_bitmaps})
install(FILES ${QV_ICON_SOURCE} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The file types, so that a file manager knows diagrams and legends.
install(FILES ${PROJECT_SOURCE_DIR}/desktop/quellorvane.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# The menu entry names the program by the path it is installed to, which is
# known only when installing (`cmake --install --prefix` may move it); a
# fresh ~/.local/bin is not on the PATH of a session that is already running.
install(CODE "
  set(QV_DESKTOP_ENTRY_TEMPLATE \"${PROJECT_SOURCE_DIR}/desktop/quellorvane.desktop.in\")
  set(QV_DESKTOP_ENTRY_OUTPUT \"${CMAKE_BINARY_DIR}/desktop/quellorvane.desktop\")
  set(QV_INSTALL_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(QV_INSTALL_DATADIR \"${CMAKE_INSTALL_DATADIR}\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/QvDesktopEntry.cmake)
# Then the desktop's caches learn the new file types and the entry.
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/QvDesktopCaches.cmake)
