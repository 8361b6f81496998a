# Installs the library, its public headers, a CMake package (TypesDll::TypesDll) and typesdll.pc.
include(CMakePackageConfigHelpers)

install(TARGETS TypesDll EXPORT TypesDllTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

# Public headers only: the platform layer and detail folders stay private.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/types/
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/types
  FILES_MATCHING PATTERN "*.h"
  PATTERN "platform" EXCLUDE
  PATTERN "detail" EXCLUDE)

install(EXPORT TypesDllTargets
  NAMESPACE TypesDll::
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/TypesDll)

configure_package_config_file(
  ${PROJECT_SOURCE_DIR}/cmake/TypesDllConfig.cmake.in
  ${PROJECT_BINARY_DIR}/TypesDllConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/TypesDll)
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/TypesDllConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/TypesDllConfig.cmake
  ${PROJECT_BINARY_DIR}/TypesDllConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/TypesDll)

# The prefix is found from the file's own place, so the package works wherever it is installed
# (cmake --install --prefix ...), not only under the prefix configured at build time.
file(RELATIVE_PATH TYPESDLL_PC_TO_PREFIX "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
string(REGEX REPLACE "/$" "" TYPESDLL_PC_TO_PREFIX "${TYPESDLL_PC_TO_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/typesdll.pc.in ${PROJECT_BINARY_DIR}/typesdll.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/typesdll.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
