add_library(vl_settings_box STATIC ${CMAKE_CURRENT_LIST_DIR}/settings_box.cpp ${CMAKE_CURRENT_LIST_DIR}/settings_box.h)
target_link_libraries(vl_settings_box PUBLIC vl_msgbox vl_settings)
