# Window and socket services on Qt 6 Widgets and POSIX sockets: one library target.
add_library(gemino_platform STATIC)
target_include_directories(gemino_platform PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(gemino_platform PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets gemino_core)
set_target_properties(gemino_platform PROPERTIES AUTOMOC ON)

# Window services (windows, painting, dialogs, frame, application, test seams).
include(${CMAKE_CURRENT_LIST_DIR}/window_sources.cmake OPTIONAL)
# Socket services.
include(${CMAKE_CURRENT_LIST_DIR}/socket_sources.cmake OPTIONAL)
