# Third-party packages, all from the distribution (scripts/setup.sh installs them).
if(CMAKE_CROSSCOMPILING)
  # The cross compiler sees none of the build machine's packages. The header-only ones are
  # offered through a folder that holds only links to them: adding /usr/include itself would mix
  # the build machine's C library headers into the target's.
  include(cmake/CrossDependencies.cmake)
else()
  find_package(Boost 1.74 REQUIRED)
endif()
find_package(Threads REQUIRED)

if(NOT WIN32)
  find_package(SQLite3 REQUIRED)
endif()

if(TYPESDLL_BUILD_TOOLS AND NOT CMAKE_CROSSCOMPILING)
  find_package(CLI11 CONFIG REQUIRED)
  find_package(nlohmann_json 3 CONFIG REQUIRED)
endif()

if(TYPESDLL_BUILD_TESTS AND NOT CMAKE_CROSSCOMPILING)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

if(TYPESDLL_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
  find_package(ICU REQUIRED COMPONENTS uc)
endif()
