// Collects the outcome of each check of a host program and prints one line per check plus the
// closing "N passed, N failed" line that the test script adds up.
#pragma once

#include <cstdio>
#include <string>

namespace Quorvik9R::WindowsChecks
{
class CheckList
{
public:
    explicit CheckList (std::string programName) : name (std::move (programName)) {}

    bool expect (bool condition, const std::string& what)
    {
        std::printf ("%s %s: %s\n", condition ? "ok  " : "FAIL", name.c_str(), what.c_str());
        std::fflush (stdout);
        ++(condition ? passed : failed);
        return condition;
    }

    /** Prints what the host saw without judging it. */
    void note (const std::string& what)
    {
        std::printf ("     %s: %s\n", name.c_str(), what.c_str());
        std::fflush (stdout);
    }

    int finish() const
    {
        std::printf ("%s: %d passed, %d failed\n", name.c_str(), passed, failed);
        return failed == 0 ? 0 : 1;
    }

private:
    std::string name;
    int passed = 0, failed = 0;
};
} // namespace Quorvik9R::WindowsChecks
