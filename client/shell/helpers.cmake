# MD5 of the login password.
add_library(vl_shell_helpers STATIC ${CMAKE_CURRENT_LIST_DIR}/md5.cpp ${CMAKE_CURRENT_LIST_DIR}/md5.h)
target_link_libraries(vl_shell_helpers PUBLIC Qt6::Core vl_text)
