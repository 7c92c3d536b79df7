# Provides OpenSSL::Crypto. Debian has no Windows build of it, so where none is found one is made, once for all
# checkouts of this user.
if(WIN32)
    set(OPENSSL_USE_STATIC_LIBS ON)
    set(CMAKE_DISABLE_FIND_PACKAGE_PkgConfig ON) # it would answer with the build machine's own library
    find_package(OpenSSL QUIET COMPONENTS Crypto)
    if(NOT OpenSSL_FOUND OR DEFINED OVRA_LIBCRYPTO_CACHE)
        if(DEFINED ENV{XDG_CACHE_HOME})
            set(cache $ENV{XDG_CACHE_HOME})
        else()
            set(cache $ENV{HOME}/.cache)
        endif()
        set(OVRA_LIBCRYPTO_CACHE ${cache}/ovra/libcrypto CACHE PATH "Where libcrypto for Windows is built and kept")
        execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/build-libcrypto.sh ${OVRA_LIBCRYPTO_CACHE}
                        COMMAND_ERROR_IS_FATAL ANY)
        list(APPEND CMAKE_FIND_ROOT_PATH ${OVRA_LIBCRYPTO_CACHE})
        set(OPENSSL_ROOT_DIR ${OVRA_LIBCRYPTO_CACHE})
    endif()
endif()
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
