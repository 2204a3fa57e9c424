// Loads a plug-in binary the way a host does (LoadLibrary on Windows, dlopen elsewhere) and looks
// up its exported entry points.
#pragma once

#include <string>

#ifdef _WIN32
 #include <windows.h>
#else
 #include <dlfcn.h>
#endif

namespace Quorvik9R::WindowsChecks
{
// Owns one loaded module handle for its lifetime. A failed load leaves the handle null, which
// isLoaded reports and find answers with null.
class ModuleLibrary
{
public:
    explicit ModuleLibrary (const std::string& path)
    {
       #ifdef _WIN32
        handle = (void*) LoadLibraryA (path.c_str());
       #else
        // RTLD_NOW resolves every undefined symbol during the load, so a module with missing
        // dependencies fails here rather than at its first call.
        handle = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);
       #endif
    }

    ~ModuleLibrary()
    {
        if (handle == nullptr)
            return;
       #ifdef _WIN32
        FreeLibrary ((HMODULE) handle);
       #else
        dlclose (handle);
       #endif
    }

    // Copying would let two objects release the same handle.
    ModuleLibrary (const ModuleLibrary&) = delete;
    ModuleLibrary& operator= (const ModuleLibrary&) = delete;

    bool isLoaded() const { return handle != nullptr; }

    template <typename Function>
    Function find (const char* name) const
    {
        if (handle == nullptr)
            return nullptr;
       #ifdef _WIN32
        // GetProcAddress returns a FARPROC, which is cast through void* before it becomes the
        // requested pointer type.
        return reinterpret_cast<Function> (reinterpret_cast<void*> (GetProcAddress ((HMODULE) handle, name)));
       #else
        return reinterpret_cast<Function> (dlsym (handle, name));
       #endif
    }

private:
    void* handle = nullptr;
};
} // namespace Quorvik9R::WindowsChecks
