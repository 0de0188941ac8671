# MD5 and the registry helpers (REG_Module).
add_library(vl_shell_helpers STATIC
  ${CMAKE_CURRENT_LIST_DIR}/md5.cpp ${CMAKE_CURRENT_LIST_DIR}/md5.h
  ${CMAKE_CURRENT_LIST_DIR}/reg_module.cpp ${CMAKE_CURRENT_LIST_DIR}/reg_module.h)
target_link_libraries(vl_shell_helpers PUBLIC Qt6::Core vl_registry vl_text)
