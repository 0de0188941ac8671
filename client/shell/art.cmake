# The program's pictures from the program folder (the client's windows and the updater's).
add_library(vl_art STATIC ${CMAKE_CURRENT_LIST_DIR}/art.cpp ${CMAKE_CURRENT_LIST_DIR}/art.h)
target_link_libraries(vl_art PUBLIC vl_forms vl_settings Qt6::Widgets)
