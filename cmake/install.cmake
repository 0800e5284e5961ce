# cmake --install puts the library, its public headers and a CMake package under the prefix, so a
# game writes find_package(sdkui) and links sdkui::sdkui. The QML files are inside the library;
# the qmldir and type description go beside it for QML tooling.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

target_include_directories(sdkui INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
install(TARGETS sdkui EXPORT sdkuiTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${sdkui_public_headers} ${CMAKE_CURRENT_BINARY_DIR}/include/sdkui/version.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/sdkui)
install(FILES ${CMAKE_BINARY_DIR}/Sdkui/qmldir ${CMAKE_BINARY_DIR}/Sdkui/sdkui.qmltypes
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/qml/Sdkui)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/sdkui)
install(EXPORT sdkuiTargets NAMESPACE sdkui:: DESTINATION ${package_dir})
configure_package_config_file(cmake/sdkuiConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/sdkuiConfig.cmake INSTALL_DESTINATION ${package_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/sdkuiConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/sdkuiConfig.cmake
        ${CMAKE_CURRENT_BINARY_DIR}/sdkuiConfigVersion.cmake
    DESTINATION ${package_dir})

# The same name inside a build that adds sdkui with add_subdirectory.
add_library(sdkui::sdkui ALIAS sdkui)
