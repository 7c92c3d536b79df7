# Windows programs run through the script `wine` of the build folder, in a prefix of that folder's own.
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine.in ${PROJECT_BINARY_DIR}/wine @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine)
