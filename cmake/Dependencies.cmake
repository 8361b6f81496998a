# Third-party packages, all from the distribution (scripts/setup.sh installs them).
find_package(Boost 1.74 REQUIRED)
find_package(Threads REQUIRED)

if(NOT WIN32)
  find_package(SQLite3 REQUIRED)
endif()

if(TYPESDLL_BUILD_TOOLS)
  find_package(CLI11 CONFIG REQUIRED)
  find_package(nlohmann_json 3 CONFIG REQUIRED)
endif()

if(TYPESDLL_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

if(TYPESDLL_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
  find_package(ICU REQUIRED COMPONENTS uc)
endif()
