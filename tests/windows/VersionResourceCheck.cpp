// Reads the version resource and the manifest of each module file through the Windows API, as
// Explorer and hosts' plug-in managers do.
//
//   version-resource-check <module binary>...

#include "CheckList.h"

#include <windows.h>

#include <string>

using namespace Quorvik9R::WindowsChecks;

namespace
{
// Keeps ASCII characters and turns every other one into '?', so comparisons with the expected
// ASCII texts stay exact; a null pointer gives an empty string.
std::string narrow (const wchar_t* text)
{
    std::string result;
    for (; text != nullptr && *text != 0; ++text)
        result.push_back (*text < 128 ? (char) *text : '?');
    return result;
}

void checkVersionResource (CheckList& checks, const std::wstring& path, const std::string& file)
{
    DWORD ignored = 0;
    // A size of zero means the file has no readable version resource; the buffer is then empty and
    // the first check fails before anything is queried.
    const DWORD size = GetFileVersionInfoSizeW (path.c_str(), &ignored);
    std::string info (size, '\0');
    if (! checks.expect (size > 0 && GetFileVersionInfoW (path.c_str(), 0, size, info.data()),
                         file + ": version resource present"))
        return;

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root query "\\" yields the fixed block. Its MS and LS fields each pack two 16-bit parts,
    // so 0x00010000 and 0x00020000 read as 1.0 and 2.0.
    VerQueryValueW (info.data(), L"\\", (void**) &fixed, &length);
    checks.expect (fixed != nullptr && fixed->dwFileVersionMS == 0x00010000 && fixed->dwFileVersionLS == 0x00020000
                       && fixed->dwProductVersionMS == 0x00010000 && fixed->dwProductVersionLS == 0x00020000,
                   file + ": file and product version 1.0.2.0");

    WORD* translation = nullptr;
    VerQueryValueW (info.data(), L"\\VarFileInfo\\Translation", (void**) &translation, &length);
    // A length of 4 bytes means exactly one language and code-page pair, and that pair names the
    // one string block queried below.
    if (! checks.expect (translation != nullptr && length == 4 && translation[0] == 0x0409 && translation[1] == 65001,
                         file + ": translation 0x0409 / 65001"))
        return;

    const std::pair<const wchar_t*, const char*> strings[] = {
        { L"CompanyName", "Quorvik Audio" }, { L"FileDescription", "9R-270" }, { L"FileVersion", "1.0.2" },
        { L"ProductName", "9R-270" },        { L"ProductVersion", "1.0.2" },
    };
    wchar_t block[32];
    // Formats each half of the pair as four lowercase hex digits, so 0x0409 and 65001 give
    // "\\StringFileInfo\\0409fde9\\".
    swprintf (block, 32, L"\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);
    for (const auto& [key, expected] : strings)
    {
        wchar_t* value = nullptr;
        const std::wstring query = std::wstring (block) + key;
        VerQueryValueW (info.data(), query.c_str(), (void**) &value, &length);
        // A key that is not found leaves value null, which narrows to "" and fails the comparison.
        checks.expect (narrow (value) == expected, file + ": " + narrow (key) + " \"" + narrow (value) + "\"");
    }
}

void checkManifest (CheckList& checks, const std::wstring& path, const std::string& file)
{
    HMODULE image = LoadLibraryExW (path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    // Looks for resource type 24, the manifest type, under ID 2, the ID a DLL's manifest uses. The
    // module is mapped only as data, so none of its code runs.
    HRSRC resource = image != nullptr ? FindResourceW (image, MAKEINTRESOURCEW (2), MAKEINTRESOURCEW (24)) : nullptr;
    HGLOBAL loaded = resource != nullptr ? LoadResource (image, resource) : nullptr;
    const char* text = loaded != nullptr ? static_cast<const char*> (LockResource (loaded)) : nullptr;
    const std::string manifest = text != nullptr ? std::string (text, SizeofResource (image, resource)) : std::string();

    const auto level = manifest.find ("requestedExecutionLevel level=\"asInvoker\"");
    // Passes only when an asInvoker request exists and no further requestedExecutionLevel follows
    // it.
    checks.expect (level != std::string::npos && manifest.find ("requestedExecutionLevel", level + 1) == std::string::npos,
                   file + ": manifest requests the execution level \"asInvoker\"");
    if (image != nullptr)
        FreeLibrary (image);
}
} // namespace

int main (int argc, char** argv)
{
    CheckList checks ("version-resource");
    for (int i = 1; i < argc; ++i)
    {
        const std::string file = argv[i];
        const std::wstring path (file.begin(), file.end());
        // With no separator, find_last_of returns npos and npos + 1 wraps to 0, so the whole
        // argument becomes the file name.
        checkVersionResource (checks, path, file.substr (file.find_last_of ("/\\") + 1));
        checkManifest (checks, path, file.substr (file.find_last_of ("/\\") + 1));
    }
    return checks.finish();
}
