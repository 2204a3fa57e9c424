#pragma once

/*  Where the build put the plug-in files under test (set by tests/hostload/CMakeLists.txt). */
namespace HostLoad
{
constexpr const char* builtVst3Bundle = Q9R_BUILT_VST3_BUNDLE;
constexpr const char* builtLv2Folder = Q9R_BUILT_LV2_FOLDER;
constexpr const char* builtVst2Module = Q9R_BUILT_VST2_MODULE;
} // namespace HostLoad
