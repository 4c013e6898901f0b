# Runs the game folders' layering check on one source file, as the configuration does for every file:
#   cmake -DSOURCE_DIR=<root> -DFOLDER=catalogue -DALLOWED=catalogue,money -DFILE=<file> -P CheckIncludes.cmake
cmake_minimum_required(VERSION 3.25)
include(${SOURCE_DIR}/cmake/Sunbed.cmake)
set(folders audio money catalogue stations player purchases beach managers persistence resort app)
string(REPLACE "," ";" allowed "${ALLOWED}")
sunbed_check_includes("the ${FOLDER} folder" "" "${folders}" "${allowed}" ${FILE})
