// soak: one long session of a reader program against the simulated reader, its figures
// over time into a CSV file (scripts/soak.sh runs both programs and plots them).
#include "tests/soak/Soak.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv)
{
    std::string error;
    const std::optional<soak::SoakOptions> options = soak::ParseSoakOptions(argc, argv, error);
    if (!options)
    {
        std::fprintf(stderr, "soak: %s\n%s", error.c_str(), soak::kUsage);
        return 2;
    }
    try
    {
        return soak::RunSoak(*options) ? 0 : 1;
    }
    catch (const std::exception& failure)
    {
        std::fprintf(stderr, "soak: %s\n", failure.what());
        return 1;
    }
}
