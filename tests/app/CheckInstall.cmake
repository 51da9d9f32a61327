# Installs the build into a fresh prefix and checks that everything the
# desktop needs to start the program is there.
#   cmake -DBUILD_DIR=<build> -DPREFIX=<empty folder to install into> -P CheckInstall.cmake

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected
  bin/tessaly-labels-pro
  share/tessaly-labels-pro/resources/Help/main.html
  share/tessaly-labels-pro/resources/fishtext0.txt
  share/tessaly-labels-pro/resources/BACK_01.png
  share/applications/tessaly-labels-pro.desktop
  share/icons/hicolor/scalable/apps/tessaly-labels-pro.svg)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/tessaly-labels-pro.png)
endforeach()
foreach(file IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
if(NOT IS_DIRECTORY "${PREFIX}/bin/../share/tessaly-labels-pro/resources")
  message(FATAL_ERROR "the program would not find its resources")
endif()

# The desktop entry starts the installed program under the installed icon,
# with the documents a file manager hands it.
set(entry "${PREFIX}/share/applications/tessaly-labels-pro.desktop")
file(STRINGS "${entry}" lines)
foreach(line "[Desktop Entry]" "Type=Application" "Name=Tessaly Labels Pro" "Exec=tessaly-labels-pro %F"
             "Icon=tessaly-labels-pro")
  if(NOT line IN_LIST lines)
    message(FATAL_ERROR "the desktop entry lacks the line ${line}")
  endif()
endforeach()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${entry}" RESULT_VARIABLE result
    OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate: ${output}")
  endif()
else()
  message(STATUS "desktop-file-validate is not installed: the entry was checked by its keys only")
endif()
file(REMOVE_RECURSE "${PREFIX}")
