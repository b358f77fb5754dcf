# cmake -DSOURCE_DIR=<the project> -DWORK_DIR=<a directory> -DSHARED=ON|OFF -P fetch-content-test.cmake
# Builds the consumer with the calendar library taken in by FetchContent from SOURCE_DIR, static or shared, runs it
# and compares what it prints with expected.txt.
set(consumer_dir ${CMAKE_CURRENT_LIST_DIR})
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${consumer_dir} -B ${WORK_DIR} -DCMAKE_BUILD_TYPE=Release
                        -DLUNAR_CALENDAR_SOURCE_DIR=${SOURCE_DIR} -DBUILD_SHARED_LIBS=${SHARED}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
# A subproject builds neither the window nor the tests, and installs nothing of its own.
foreach(target lunar_converter engine_tests)
  if(EXISTS ${WORK_DIR}/_deps/lunar_calendar-build/window/qt/${target} OR
     EXISTS ${WORK_DIR}/_deps/lunar_calendar-build/tests/${target})
    message(FATAL_ERROR "the calendar as a subproject built ${target}")
  endif()
endforeach()
execute_process(COMMAND ${WORK_DIR}/library_consumer OUTPUT_VARIABLE output COMMAND_ERROR_IS_FATAL ANY)
file(READ ${consumer_dir}/expected.txt expected)
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "the consumer printed\n${output}instead of\n${expected}")
endif()
message(STATUS "${output}")
