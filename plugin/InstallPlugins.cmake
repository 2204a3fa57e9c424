# `cmake --install <build>` copies the VST3, VST2 and LV2 plug-ins where hosts look for them:
#   - with no prefix given, into the installing user's own folders ~/.vst3, ~/.vst and ~/.lv2;
#   - with a prefix (`--prefix DIR`, or CMAKE_INSTALL_PREFIX at configure time), into
#     DIR/lib/vst3, DIR/lib/vst and DIR/lib/lv2, the system-wide layout Linux hosts search.
# DESTDIR is honoured in both cases, so packagers can stage either layout.

if(NOT Q9R_BUILD_PLUGINS)
    return()
endif()

# A per-user default prefix keeps `cmake --install` free of root rights and tells the install
# step, unambiguously, that no prefix was chosen.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT AND DEFINED ENV{HOME})
    set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/.local" CACHE PATH "Install prefix" FORCE)
    set(Q9R_USER_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}" CACHE INTERNAL "The prefix that means: no prefix chosen")
endif()

# Runs at install time: decides between the user's folders and the prefix layout.
install(CODE "
    if(NOT CMAKE_INSTALL_PREFIX STREQUAL \"${Q9R_USER_INSTALL_PREFIX}\")
        set(q9r_plugin_root \"\${CMAKE_INSTALL_PREFIX}/lib\")
        set(q9r_folder_prefix \"\")
    else()
        set(q9r_plugin_root \"\$ENV{HOME}\")
        set(q9r_folder_prefix \".\")
    endif()")

# VST3 and LV2 are bundles (folders); the VST2 plug-in is one shared object.
foreach(q9r_format VST3 LV2 VST)
    string(TOLOWER ${q9r_format} q9r_folder)
    get_target_property(q9r_artefact Q9R270_${q9r_format} JUCE_PLUGIN_ARTEFACT_FILE)

    if(q9r_format STREQUAL "VST")
        set(q9r_type "FILE USE_SOURCE_PERMISSIONS")
    else()
        set(q9r_type "DIRECTORY USE_SOURCE_PERMISSIONS")
    endif()

    install(CODE "
        file(INSTALL DESTINATION \"\${q9r_plugin_root}/\${q9r_folder_prefix}${q9r_folder}\"
             TYPE ${q9r_type} FILES \"${q9r_artefact}\")")
endforeach()
