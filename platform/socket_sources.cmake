# Socket services: POSIX TCP sockets whose events arrive as window messages on the UI thread.
target_sources(gemino_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/winsock.cpp ${CMAKE_CURRENT_LIST_DIR}/winsock.h
  ${CMAKE_CURRENT_LIST_DIR}/socket_events.cpp ${CMAKE_CURRENT_LIST_DIR}/socket_events.h)
