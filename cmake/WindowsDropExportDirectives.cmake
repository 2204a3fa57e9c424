# cmake -DOBJCOPY=<objcopy> -DOBJECTS=<object|object|...> -P WindowsDropExportDirectives.cmake
# Removes the linker directives (dllexport requests) from the given COFF objects, so that a .def
# file alone decides what the DLL exports.
string(REPLACE "|" ";" objects "${OBJECTS}")
foreach(object IN LISTS objects)
    if(object MATCHES "\\.obj$")
        execute_process(COMMAND ${OBJCOPY} --remove-section .drectve ${object} RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "could not remove the export directives of ${object}")
        endif()
    endif()
endforeach()
