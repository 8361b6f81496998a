# Dependencies of a cross build (the Windows x64 DLL built with MinGW-w64): the build machine's
# header-only packages through a folder of links, GoogleTest built from source with the cross
# compiler.
set(TYPESDLL_HOST_INCLUDE_DIR /usr/include CACHE PATH "Where the build machine's header-only packages live")
set(cross_headers ${PROJECT_BINARY_DIR}/cross-headers)
file(MAKE_DIRECTORY ${cross_headers})

function(typesdll_link_host_headers name)
  if(NOT EXISTS ${TYPESDLL_HOST_INCLUDE_DIR}/${name})
    message(FATAL_ERROR "${TYPESDLL_HOST_INCLUDE_DIR}/${name} is missing; run scripts/setup.sh")
  endif()
  file(CREATE_LINK ${TYPESDLL_HOST_INCLUDE_DIR}/${name} ${cross_headers}/${name} SYMBOLIC)
endfunction()

typesdll_link_host_headers(boost)
add_library(Boost::headers INTERFACE IMPORTED)
target_include_directories(Boost::headers SYSTEM INTERFACE ${cross_headers})

if(TYPESDLL_BUILD_TOOLS)
  typesdll_link_host_headers(CLI)
  typesdll_link_host_headers(nlohmann)
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${cross_headers})
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${cross_headers})
endif()

if(TYPESDLL_BUILD_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  include(GoogleTest)
endif()
