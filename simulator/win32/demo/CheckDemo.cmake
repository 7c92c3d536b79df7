# Runs the demo for one `case`, and compares its status and all of its output with what that platform must give.

set(opening [[
  step  0: the request goes to the firmware
  step  1: the firmware has accepted it
  step  2: its answer goes to the server
]])
set(key_exchange [[
  step  3: the server opens a group-key exchange
  step  4: the firmware's share goes to the server
]])
set(closing [[
  step  5: the server has sent the permit
  step  6: the permit goes to the firmware
  step  7: the firmware has installed it
  step  8: its receipt goes to the server
  step  9: the server has confirmed
  step 10: the confirmation goes to the firmware
]])
set(old_permit "  permit 0x101, class 0, capability of 20 bytes\n")
set(new_permit "  permit 0x102, class 0, capability of 20 bytes\n")
set(not_offered "not offered on this platform\n")

set(arguments ${case})
set(platform ${case})
set(provisioning "done\n")
if(case STREQUAL "default")
    set(arguments "")
    set(platform TOB)
elseif(case STREQUAL "RV7")
    set(platform TOB)
elseif(case MATCHES "^(PEV|FAM)$")
    set(provisioning "${not_offered}")
elseif(case MATCHES "^(DOV|WUL)$")
    set(provisioning "${not_offered}")
    set(key_exchange "")
endif()

set(expected "oVRA client ${version}\nPlatform: ${platform}\nProvisioning: ${provisioning}")
if(case STREQUAL "FAM")
    string(APPEND expected "Listing and installing permits: ${not_offered}")
elseif(case STREQUAL "HOZ")
    string(APPEND expected "Permits: 1\n${old_permit}Installing a permit: ${not_offered}")
else()
    string(APPEND expected "Permits before: 1\n${old_permit}"
                           "Installing a permit:\n${opening}${key_exchange}${closing}"
                           "Permits after: 2\n${old_permit}${new_permit}")
endif()

execute_process(COMMAND ${wine} ${simulator} ${arguments} ${host} TIMEOUT 120
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
string(REPLACE "\r" "" output "${output}")

if(case STREQUAL "unknown")
    if(NOT status EQUAL 2 OR NOT errors MATCHES "named unknown.* FAM DOV WUL .* TOB")
        message(FATAL_ERROR "An unknown platform must give status 2 and the list, not ${status}:\n${output}${errors}")
    endif()
elseif(NOT status EQUAL 0 OR NOT output STREQUAL expected OR errors MATCHES "ovraSimulator:")
    message(FATAL_ERROR "The demo gave status ${status} and printed:\n${output}${errors}\nExpected:\n${expected}")
endif()
