# The calendar library's install rules: the library (component runtime), and its headers, the link, the CMake
# package files and the pkg-config file (component development). find_package(LunarCalendar CONFIG) then gives the
# target lunar_calendar::lunar_calendar, and pkg-config --cflags --libs lunar-calendar the same flags.
include(CMakePackageConfigHelpers)

set(lunar_calendar_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/LunarCalendar)
install(TARGETS lunar_calendar_library EXPORT LunarCalendarTargets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT development
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/engine/include/lunar_calendar DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        COMPONENT development)
install(EXPORT LunarCalendarTargets NAMESPACE lunar_calendar:: DESTINATION ${lunar_calendar_cmake_dir}
        COMPONENT development)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/LunarCalendarConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/LunarCalendarConfig.cmake
                              INSTALL_DESTINATION ${lunar_calendar_cmake_dir})
# A program written for version 1 builds against any 1.x, and against no other major version.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/LunarCalendarConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/LunarCalendarConfig.cmake ${PROJECT_BINARY_DIR}/LunarCalendarConfigVersion.cmake
        DESTINATION ${lunar_calendar_cmake_dir} COMPONENT development)

# The pkg-config file, for builds without CMake; a static library's users need its LUNAR_CALENDAR_STATIC too.
if(lunar_calendar_type STREQUAL "STATIC_LIBRARY")
  set(LUNAR_CALENDAR_PC_CFLAGS " -DLUNAR_CALENDAR_STATIC")
else()
  set(LUNAR_CALENDAR_PC_CFLAGS "")
endif()
# Relocatable: the prefix is found from the file's own place (pkg-config's ${pcfiledir}), so that an install at any
# prefix (cmake --install --prefix, a package unpacked anywhere) builds; a directory given as an absolute path stays.
set(lunar_calendar_pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(LUNAR_CALENDAR_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH lunar_calendar_pc_up /${lunar_calendar_pc_dir} /)
  string(REGEX REPLACE "/$" "" lunar_calendar_pc_up "${lunar_calendar_pc_up}")
  set(LUNAR_CALENDAR_PC_PREFIX "\${pcfiledir}/${lunar_calendar_pc_up}")
endif()
foreach(kind LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${kind}}")
    set(LUNAR_CALENDAR_PC_${kind} "${CMAKE_INSTALL_${kind}}")
  else()
    set(LUNAR_CALENDAR_PC_${kind} "\${prefix}/${CMAKE_INSTALL_${kind}}")
  endif()
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/lunar-calendar.pc.in ${PROJECT_BINARY_DIR}/lunar-calendar.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/lunar-calendar.pc DESTINATION ${lunar_calendar_pc_dir} COMPONENT development)
