# Window services: windows and message tables, drawing, timers and clock, dialogs, frame,
# application and message loop, and the test seams.
target_sources(gemino_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/window_internals.h
  ${CMAKE_CURRENT_LIST_DIR}/wnd.cpp ${CMAKE_CURRENT_LIST_DIR}/wnd.h
  ${CMAKE_CURRENT_LIST_DIR}/gdi.cpp ${CMAKE_CURRENT_LIST_DIR}/gdi.h
  ${CMAKE_CURRENT_LIST_DIR}/clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog.cpp ${CMAKE_CURRENT_LIST_DIR}/dialog.h
  ${CMAKE_CURRENT_LIST_DIR}/frame.cpp ${CMAKE_CURRENT_LIST_DIR}/frame.h
  ${CMAKE_CURRENT_LIST_DIR}/lock_keys.cpp ${CMAKE_CURRENT_LIST_DIR}/lock_keys.h
  ${CMAKE_CURRENT_LIST_DIR}/app.cpp ${CMAKE_CURRENT_LIST_DIR}/app.h
  ${CMAKE_CURRENT_LIST_DIR}/testing.cpp ${CMAKE_CURRENT_LIST_DIR}/testing.h
  ${CMAKE_CURRENT_LIST_DIR}/types.h)

# The lock keys' states come from the X server where there is one; elsewhere the indicators
# stay blank.
find_package(X11 QUIET)
if(X11_FOUND)
  target_compile_definitions(gemino_platform PRIVATE GEMINO_HAVE_X11)
  target_link_libraries(gemino_platform PRIVATE X11::X11)
endif()
