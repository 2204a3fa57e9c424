# The 64-bit Windows module, cross-built with mingw-w64: VST3 bundle and VST2 DLL only. Included from
# plugin/CMakeLists.txt after the plug-in targets exist.
#
# Debian's JUCE never compiles its bundled zlib, PNG and JPEG code, so the editor's PNG decoding links
# static libraries instead: zlib from the mingw sysroot, libpng and libjpeg-turbo from the prefix
# that scripts/build-windows cross-builds from Debian's source packages (Q9R_WINDOWS_DEPS_PREFIX).
# FLAC and Ogg Vorbis readers are for the Linux renderer and Standalone; they stay out of the module.

set(Q9R_WINDOWS_DEPS_PREFIX "" CACHE PATH "Prefix holding the cross-built static libpng and libjpeg")
enable_language(RC)

set(q9r_plugin_targets Q9R270_VST3 Q9R270_VST)

# --- codecs that have no Windows build here ---------------------------------------------------------
foreach(property COMPILE_DEFINITIONS INTERFACE_COMPILE_DEFINITIONS)
    get_target_property(definitions Q9R270 ${property})
    if(definitions)
        list(TRANSFORM definitions REPLACE "^(JUCE_USE_FLAC|JUCE_USE_OGGVORBIS)=1$" "\\1=0")
        set_target_properties(Q9R270 PROPERTIES ${property} "${definitions}")
    endif()
endforeach()
foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(libraries Q9R270 ${property})
    if(libraries)
        list(FILTER libraries EXCLUDE REGEX "PkgConfig::")
        set_target_properties(Q9R270 PROPERTIES ${property} "${libraries}")
    endif()
endforeach()

# --- image libraries ---------------------------------------------------------------------------------
# Full paths: the sysroot also has zlib's import library, which would make the DLL depend on zlib1.dll.
find_library(q9r_lib_z NAMES libz.a REQUIRED)
set(q9r_image_libraries ${Q9R_WINDOWS_DEPS_PREFIX}/lib/libpng16.a ${Q9R_WINDOWS_DEPS_PREFIX}/lib/libjpeg.a)
foreach(file IN LISTS q9r_image_libraries ITEMS ${Q9R_WINDOWS_DEPS_PREFIX}/include/png.h ${Q9R_WINDOWS_DEPS_PREFIX}/include/jpeglib.h)
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "${file} is missing: scripts/build-windows cross-builds it")
    endif()
endforeach()
target_include_directories(Q9R270 SYSTEM PRIVATE ${Q9R_WINDOWS_DEPS_PREFIX}/include)
target_link_libraries(Q9R270 PUBLIC ${q9r_image_libraries} ${q9r_lib_z})

# --- VST2 headers ------------------------------------------------------------------------------------
# The system's FST headers, without the rest of the Linux include folder.
set(q9r_fst_include ${CMAKE_CURRENT_BINARY_DIR}/fst-include)
file(MAKE_DIRECTORY ${q9r_fst_include})
file(CREATE_LINK /usr/include/pluginterfaces ${q9r_fst_include}/pluginterfaces SYMBOLIC)
target_include_directories(Q9R270 SYSTEM PUBLIC ${q9r_fst_include})

# --- the DLLs ----------------------------------------------------------------------------------------
set(Q9R_WINDOWS_FILE_VERSION "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
set(Q9R_WINDOWS_MANIFEST ${CMAKE_CURRENT_SOURCE_DIR}/windows/Q9r270.manifest)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/windows/Q9r270Version.rc.in
    ${CMAKE_CURRENT_BINARY_DIR}/windows/Q9r270Version.rc @ONLY)

foreach(target IN LISTS q9r_plugin_targets)
    if(TARGET ${target})
        target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/windows/Q9r270Version.rc)
        set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/windows/Q9r270Version.rc
            APPEND PROPERTY OBJECT_DEPENDS ${Q9R_WINDOWS_MANIFEST})
        # Only Windows system DLLs at run time: no libstdc++-6.dll, libgcc_s_seh-1.dll, libwinpthread-1.dll.
        target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
    endif()
endforeach()

# --- exports -----------------------------------------------------------------------------------------
# Each format's entry point is ours (plugin/vst2/Vst2Entry.cpp, plugin/vst3/Vst3Entry.cpp), exported
# by name through a .def file, as the ELF version scripts do on Linux. JUCE's own entry points,
# compiled under other names, still carry dllexport directives: dropping the objects' export
# directives before the link leaves the .def file as the only source of exports.
foreach(format VST VST3)
    set(target Q9R270_${format})
    if(NOT TARGET ${target})
        continue()
    endif()
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/windows/${format}Exports.def)
    add_custom_command(TARGET ${target} PRE_LINK
        COMMAND ${CMAKE_COMMAND} -DOBJCOPY=${CMAKE_OBJCOPY} "-DOBJECTS=$<JOIN:$<TARGET_OBJECTS:${target}>,|>"
                -P ${CMAKE_CURRENT_LIST_DIR}/WindowsDropExportDirectives.cmake
        VERBATIM)
endforeach()
