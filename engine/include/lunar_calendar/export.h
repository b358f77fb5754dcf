// LUNAR_CALENDAR_API marks what the calendar library exports; everything else in it stays hidden. A static build
// defines LUNAR_CALENDAR_STATIC for its users too (its CMake target and pkg-config file carry it), so that on Windows
// they neither import from a DLL nor export themselves.
#pragma once

#if defined(_WIN32) || defined(__CYGWIN__)
#if defined(LUNAR_CALENDAR_STATIC)
#define LUNAR_CALENDAR_API
#elif defined(LUNAR_CALENDAR_BUILDING)
#define LUNAR_CALENDAR_API __declspec(dllexport)
#else
#define LUNAR_CALENDAR_API __declspec(dllimport)
#endif
#elif defined(__GNUC__)
#define LUNAR_CALENDAR_API __attribute__((visibility("default")))
#else
#define LUNAR_CALENDAR_API
#endif
