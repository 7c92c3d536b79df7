# Checks what Windows sees of the built DLL: its exports, its imports and its protections.
cmake_minimum_required(VERSION 3.25)

function(expect what actual expected)
    if(NOT actual STREQUAL expected)
        message(SEND_ERROR "${what}:\n  ${actual}\nin place of\n  ${expected}")
    endif()
endfunction()

execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)

string(REGEX MATCH "Ordinal Base[ \t]+([0-9]+)" _ "${headers}")
set(base ${CMAKE_MATCH_1})
string(REGEX MATCH "Name Pointer\\] Table\n((\t[^\n]*\n)+)" _ "${headers}")
string(REGEX MATCHALL "[0-9]+\\] [^\n]+" rows "${CMAKE_MATCH_1}")
string(REPLACE "] " "=" rows "${rows}")
foreach(row IN LISTS rows)
    string(REGEX MATCH "([0-9]+)=(.*)" _ "${row}")
    math(EXPR ordinal "${base} + ${CMAKE_MATCH_1}")
    list(APPEND exports "${ordinal} ${CMAKE_MATCH_2}")
endforeach()
list(SORT exports COMPARE NATURAL)
set(expected
    "1 ovraDestroyPermitInfo" "2 ovraDestroyPlatformInfo" "3 ovraGetClientVersion" "4 ovraGetGlobalAttribute"
    "5 ovraGetPermitAttribute" "6 ovraGetPermitInfo" "7 ovraGetPermitInfoCapability" "8 ovraGetPlatformInfo"
    "9 ovraGetPlatformType" "10 ovraInit" "11 ovraInitRV7" "12 ovraInitNLB" "13 ovraPassThrough"
    "14 ovraPermitInstall" "15 ovraPermitInstallIndirect")
expect("The exports are" "${exports}" "${expected}")

string(TOLOWER "${headers}" lower)
string(REGEX MATCHALL "dll name: [^\n]+" imports "${lower}")
list(FILTER imports INCLUDE REGEX "\\.dll$")
list(LENGTH imports count)
if(count EQUAL 0)
    message(SEND_ERROR "No import table was found")
endif()
list(FILTER imports EXCLUDE REGEX
     ": (advapi32|bcrypt|cfgmgr32|crypt32|kernel32|msvcrt|ole32|shell32|shlwapi|user32|ws2_32)\\.dll$")
expect("Imports that are not part of Windows" "${imports}" "")

foreach(flag HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT)
    if(NOT headers MATCHES "\t${flag}\n")
        message(SEND_ERROR "The DLL lacks the flag ${flag}")
    endif()
endforeach()

# The handler is linked only when some function tests a canary.
execute_process(COMMAND ${OBJDUMP} -t ${DLL}.debug OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
if(NOT symbols MATCHES " __stack_chk_fail\n")
    message(SEND_ERROR "The DLL was built without the stack protector")
endif()
