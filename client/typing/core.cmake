# The rules of the typing window that touch no control: line breaking, line check, keys, counters,
# and the window's state (position, lines, marks, acceptance).
add_library(vl_typing_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/line_breaking.cpp ${CMAKE_CURRENT_LIST_DIR}/line_breaking.h
  ${CMAKE_CURRENT_LIST_DIR}/typing_rules.cpp ${CMAKE_CURRENT_LIST_DIR}/typing_rules.h
  ${CMAKE_CURRENT_LIST_DIR}/typing_sql.cpp ${CMAKE_CURRENT_LIST_DIR}/typing_sql.h
  ${CMAKE_CURRENT_LIST_DIR}/typing_state.cpp ${CMAKE_CURRENT_LIST_DIR}/typing_state.h)
target_link_libraries(vl_typing_core PUBLIC Qt6::Core)
