# What ships, and the zip that `./dev package` makes of it.
include(CMakePackageConfigHelpers)

# The symbols are split off as part of the build, so that the tests load the very file that ships.
set(symbols $<TARGET_FILE:ovraClientCore>.debug)
add_custom_command(TARGET ovraClientCore POST_BUILD
                   COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:ovraClientCore> ${symbols}
                   COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${symbols} $<TARGET_FILE:ovraClientCore>)
add_custom_command(TARGET ovraConfig POST_BUILD COMMAND ${CMAKE_STRIP} --strip-debug $<TARGET_FILE:ovraConfig>)

find_file(OVRA_LIBCRYPTO_LICENSE LICENSE.txt PATHS ${OPENSSL_INCLUDE_DIR}/.. NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
          REQUIRED DOC "The licence of the libcrypto that is linked into the DLL")

add_custom_target(shipped DEPENDS ovraClientCore ovraConfig)
install(TARGETS ovraClientCore ovraConfig EXPORT ovraClient INCLUDES DESTINATION include)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/ovra DESTINATION include)
install(FILES ${symbols} DESTINATION symbols)
install(FILES ${OVRA_LIBCRYPTO_LICENSE} DESTINATION licenses RENAME libcrypto.txt)

install(EXPORT ovraClient NAMESPACE ovra:: FILE ovraClientConfig.cmake DESTINATION lib/cmake/ovraClient)
write_basic_package_version_file(ovraClientConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ovraClientConfigVersion.cmake DESTINATION lib/cmake/ovraClient)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win64)
include(CPack)
