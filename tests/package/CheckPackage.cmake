# Makes the zip, unpacks it below WORK, and builds and runs a C and a C++ host against nothing else.
cmake_minimum_required(VERSION 3.25)

# Leaves what the command printed in `output`.
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 240)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ARGN} gave ${status}:\n${output}")
    endif()
    set(output "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
run(${CMAKE_CPACK_COMMAND} --config ${BUILD}/CPackConfig.cmake -B ${WORK})
file(ARCHIVE_EXTRACT INPUT ${WORK}/${NAME}.zip DESTINATION ${WORK})
set(prefix ${WORK}/${NAME})

file(GLOB_RECURSE files RELATIVE ${prefix} ${prefix}/*)
set(expected
    bin/ovraClientCore.dll
    include/ovra/Config.h
    include/ovra/ovraClient.h
    lib/cmake/ovraClient/ovraClientConfig-relwithdebinfo.cmake
    lib/cmake/ovraClient/ovraClientConfig.cmake
    lib/cmake/ovraClient/ovraClientConfigVersion.cmake
    lib/libovraClientCore.dll.a
    lib/libovraConfig.a
    licenses/libcrypto.txt
    symbols/ovraClientCore.dll.debug)
if(NOT files STREQUAL expected)
    message(FATAL_ERROR "The package holds\n  ${files}\nin place of\n  ${expected}")
endif()

# The simulator's two modules take the place of those that a real machine has beside the library.
file(COPY ${BUILD}/bin/ovraClient.dll ${BUILD}/bin/ovraProxy.dll DESTINATION ${prefix}/bin)

function(check_host project program pattern)
    run(${CMAKE_COMMAND} -S ${project} -B ${WORK}/${program} -G Ninja --toolchain ${ROOT}/cmake/mingw-w64.cmake
        -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_RUNTIME_OUTPUT_DIRECTORY=${prefix}/bin)
    run(${CMAKE_COMMAND} --build ${WORK}/${program})
    run(${BUILD}/wine ${BUILD}/bin/ovraSimulator.exe ${prefix}/bin/${program}.exe)
    if(NOT output MATCHES "${pattern}")
        message(SEND_ERROR "${program} printed:\n${output}")
    endif()
endfunction()

check_host(${ROOT}/examples host "Permits before: 1.*Permits after: 2")
check_host(${CMAKE_CURRENT_LIST_DIR}/hosts configHost "^2 0 $")
