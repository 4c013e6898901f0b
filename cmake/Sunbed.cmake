# Stops the configuration when one of `files` includes "<prefix><unit>/..." for a unit of `units` that
# is not in `allowed`, naming the file, the include and what is allowed: the layering rule of the engine's
# modules, of the game's folders and of the program's rooms.
function(sunbed_check_includes what prefix units allowed)
  foreach(file ${ARGN})
    file(STRINGS ${file} includes REGEX "^#include \"${prefix}[a-z]+/")
    foreach(line ${includes})
      string(REGEX MATCH "^#include \"${prefix}([a-z]+)/" _ "${line}")
      if(CMAKE_MATCH_1 IN_LIST units AND NOT CMAKE_MATCH_1 IN_LIST allowed)
        string(REPLACE ";" ", " allowed_list "${allowed}")
        message(FATAL_ERROR "${file}: ${line}: ${what} may include only: ${allowed_list}")
      endif()
    endforeach()
  endforeach()
endfunction()

# What `name` may include: itself, each of DEPS and what each of those may include.
function(sunbed_allowed out kind name)
  set(allowed ${name})
  foreach(dep ${ARGN})
    get_property(below GLOBAL PROPERTY sunbed_${kind}_${dep}_allowed)
    list(APPEND allowed ${dep} ${below})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY sunbed_${kind}_${name}_allowed ${allowed})
  set(${out} ${allowed} PARENT_SCOPE)
endfunction()

# One library per game folder, <name>/, named sunbed_<name>. DEPS lists the folders directly below it; a
# source that includes a game folder outside DEPS and their own DEPS, or the program in app/, stops the
# configuration with the file and the include. SUNBED_GAME_FOLDERS names every game folder.
function(sunbed_game_folder name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  sunbed_allowed(allowed game ${name} ${ARG_DEPS})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${name}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${name}/*.h)
  sunbed_check_includes("the ${name} folder" "" "${SUNBED_GAME_FOLDERS};app" "${allowed}" ${sources} ${headers})
  set(links sunbed_platform)
  foreach(dep ${ARG_DEPS})
    list(APPEND links sunbed_${dep})
  endforeach()
  add_library(sunbed_${name} STATIC ${sources})
  target_include_directories(sunbed_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(sunbed_${name} PUBLIC ${links})
endfunction()

# One test executable per tested folder: tests/<folder>/*.cpp. LONG is a gtest filter of its tests
# that play long games: they carry the label "long", a timeout of 1800 s in place of the test
# command's 600 s, and a cost that starts them before the rest.
function(sunbed_test folder)
  cmake_parse_arguments(ARG "" "LONG" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${folder}_tests ${sources})
  target_link_libraries(${folder}_tests PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${folder}_tests PRIVATE SUNBED_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set(others "")
  if(ARG_LONG)
    gtest_discover_tests(${folder}_tests DISCOVERY_TIMEOUT 60 TEST_FILTER "${ARG_LONG}"
                         PROPERTIES LABELS long TIMEOUT 1800 COST 1000)
    set(others "-${ARG_LONG}")
  endif()
  gtest_discover_tests(${folder}_tests DISCOVERY_TIMEOUT 60 TEST_FILTER "${others}")
endfunction()

# One library per module of a layered folder: platform/<name>/ for the engine, app/<name>/ for the
# program's rooms, named sunbed_<folder>_<name> after the folder whose CMakeLists.txt calls this. DEPS
# lists the modules of the same folder directly below it and any other library it links; a source that
# includes a module of its folder outside DEPS and their own DEPS stops the configuration with the file
# and the include.
function(sunbed_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
  set(modules "")
  set(links "")
  foreach(dep ${ARG_DEPS})
    if(TARGET sunbed_${folder}_${dep})
      list(APPEND modules ${dep})
      list(APPEND links sunbed_${folder}_${dep})
    else()
      list(APPEND links ${dep})
    endif()
  endforeach()
  sunbed_allowed(allowed ${folder} ${name} ${modules})

  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.h)
  file(GLOB units LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  sunbed_check_includes("${folder}/${name}" "${folder}/" "${units}" "${allowed}" ${sources} ${headers})

  add_library(sunbed_${folder}_${name} STATIC ${sources})
  target_include_directories(sunbed_${folder}_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(sunbed_${folder}_${name} PUBLIC ${links})
endfunction()
