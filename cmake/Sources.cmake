# Sets `result` to the files below `folder` that match `pattern` and belong to this build. The folder name decides:
# win32/ is only for Windows, linux/ only for Linux, and everything else is for both.
function(ovra_sources result folder pattern)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${folder} ${folder}/${pattern})
    if(WIN32)
        list(FILTER files EXCLUDE REGEX "(^|/)linux/")
    else()
        list(FILTER files EXCLUDE REGEX "(^|/)win32/")
    endif()
    list(TRANSFORM files PREPEND ${folder}/)
    set(${result} ${files} PARENT_SCOPE)
endfunction()
