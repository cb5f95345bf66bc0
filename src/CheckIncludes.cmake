# SPDX-License-Identifier: MIT
# Run by the build (cmake -P): fails when a file of a room includes a header of a room it may not use.
#   -DROOM=catalog -DALLOWED=catalog,data,names -DDIR=src/catalog -DSTAMP=stamp
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" ALLOWED "${ALLOWED}")
file(GLOB files "${DIR}/*.cpp" "${DIR}/*.h")
foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"/]+/")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"/]+)/.*$" "\\1" room "${line}")
        if(NOT room IN_LIST ALLOWED)
            message(FATAL_ERROR "${file}: the ${ROOM} room may include only ${ALLOWED}, not ${room}/")
        endif()
    endforeach()
endforeach()
file(TOUCH "${STAMP}")
