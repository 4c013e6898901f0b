# One static library per source folder, named sunbed_<folder>.
function(sunbed_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(sunbed_${name} STATIC ${sources})
  target_include_directories(sunbed_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(sunbed_${name} PUBLIC ${ARG_DEPS})
endfunction()

# One test executable per tested folder: tests/<folder>/*.cpp.
function(sunbed_test folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  add_executable(${folder}_tests ${sources})
  target_link_libraries(${folder}_tests PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${folder}_tests PRIVATE SUNBED_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${folder}_tests DISCOVERY_TIMEOUT 60)
endfunction()
