# docs/library.md as a test: every ```cpp block of it is a whole program, built here against the library's target
# as the docs tell a user to link it, and run; where the next fenced block of the file is a ```text block, the
# program must print exactly that. The blocks are read again whenever the file changes, so the docs cannot drift.
# And the file's API table must name every function the public headers declare.
set(lunar_docs_file ${PROJECT_SOURCE_DIR}/docs/library.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${lunar_docs_file})
set(lunar_docs_dir ${CMAKE_CURRENT_BINARY_DIR}/library_docs)

# Writes CONTENT to PATH unless it holds it already, so that an unchanged example is not built again.
function(lunar_write_if_changed path content)
  if(EXISTS ${path})
    file(READ ${path} old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${path} "${content}")
endfunction()

# The text from the start of the block whose fence opens at START (its first line, after the fence's line) to its
# closing fence, in BLOCK; the text after the closing fence in REST.
function(lunar_fenced_block text start block rest)
  string(SUBSTRING "${text}" ${start} -1 text)
  string(FIND "${text}" "\n" line_end)
  math(EXPR line_end "${line_end} + 1")
  string(SUBSTRING "${text}" ${line_end} -1 text)
  if(text MATCHES "^```")
    set(end 0)
  else()
    string(FIND "${text}" "\n```" end)
    if(end EQUAL -1)
      message(FATAL_ERROR "${lunar_docs_file}: a code block is never closed")
    endif()
    math(EXPR end "${end} + 1")
  endif()
  string(SUBSTRING "${text}" 0 ${end} content)
  math(EXPR end "${end} + 3")
  string(SUBSTRING "${text}" ${end} -1 text)
  set(${block} "${content}" PARENT_SCOPE)
  set(${rest} "${text}" PARENT_SCOPE)
endfunction()

file(READ ${lunar_docs_file} lunar_docs_rest)
set(lunar_docs_rest "\n${lunar_docs_rest}")
set(lunar_docs_count 0)
while(TRUE)
  string(FIND "${lunar_docs_rest}" "\n```cpp\n" start)
  if(start EQUAL -1)
    break()
  endif()
  math(EXPR start "${start} + 1")
  lunar_fenced_block("${lunar_docs_rest}" ${start} code lunar_docs_rest)
  math(EXPR lunar_docs_count "${lunar_docs_count} + 1")
  set(name library_docs_example_${lunar_docs_count})
  lunar_write_if_changed(${lunar_docs_dir}/${name}.cpp "${code}")
  # What it prints: the next fenced block where that is a ```text one.
  set(expected_file "")
  string(FIND "${lunar_docs_rest}" "\n```" next)
  if(NOT next EQUAL -1)
    math(EXPR next "${next} + 1")
    string(SUBSTRING "${lunar_docs_rest}" ${next} 8 fence)
    if(fence STREQUAL "```text\n")
      lunar_fenced_block("${lunar_docs_rest}" ${next} expected lunar_docs_rest)
      set(expected_file ${lunar_docs_dir}/${name}.txt)
      lunar_write_if_changed(${expected_file} "${expected}")
    endif()
  endif()
  add_executable(${name} ${lunar_docs_dir}/${name}.cpp)
  target_link_libraries(${name} PRIVATE lunar_calendar::lunar_calendar lunar_warnings)
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${name}> -DEXPECTED=${expected_file}
                                -P ${CMAKE_CURRENT_LIST_DIR}/run-example.cmake)
endwhile()
if(lunar_docs_count EQUAL 0)
  message(FATAL_ERROR "${lunar_docs_file} holds no ```cpp block")
endif()

add_test(NAME library_docs_api_table
         COMMAND ${CMAKE_COMMAND} -DDOC=${lunar_docs_file} -DHEADERS=${PROJECT_SOURCE_DIR}/engine/include/lunar_calendar
                 -P ${CMAKE_CURRENT_LIST_DIR}/api-table-test.cmake)
