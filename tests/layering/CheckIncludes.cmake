# Runs the game folders' layering check on one source file, as the configuration does for every file:
#   cmake -DSOURCE_DIR=<root> -DFOLDERS=<every game folder and app, comma-separated> -DFOLDER=catalogue
#         -DALLOWED=catalogue,money -DFILE=<file> -P CheckIncludes.cmake
cmake_minimum_required(VERSION 3.25)
include(${SOURCE_DIR}/cmake/Sunbed.cmake)
string(REPLACE "," ";" folders "${FOLDERS}")
string(REPLACE "," ";" allowed "${ALLOWED}")
sunbed_check_includes("the ${FOLDER} folder" "" "${folders}" "${allowed}" ${FILE})
