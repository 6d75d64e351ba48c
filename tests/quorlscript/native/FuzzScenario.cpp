// libFuzzer target for the scenario parser (tests/quorlscript/native/CMakeLists.txt runs it
// for a bounded time from fuzz-seeds/). Besides running clean under the sanitizers, any input
// must give errors that name lines of the text, one a line at most, in order; and every
// recorded entry the parser accepted must be written as a line that reads back as that entry.
#include "quorlscript/Scenario.h"
#include "quorlscript/Script.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace quorlscript;

namespace
{

// The recorder writes images as hex texts or null; generated and filled ones it never writes.
bool Writable(const ScriptEntry& entry)
{
    const auto* event = std::get_if<ScriptEvent>(&entry);
    return !event || event->kind != EventKind::Swipe || event->swipe.image.kind == ImageKind::Hex ||
           event->swipe.image.kind == ImageKind::Null;
}

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<ScenarioError> errors;
    const Scenario scenario = ParseScenario(text, errors);

    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    int previous = 0;
    for (const ScenarioError& error : errors)
    {
        Check(error.line > previous && error.line <= lines && !error.message.empty());
        previous = error.line;
    }

    for (const ScriptEntry& entry : scenario.script)
    {
        if (!Writable(entry))
            continue;
        const std::string line = ScriptLine(entry);
        std::vector<ScenarioError> again;
        const Scenario reread = ParseScenario(line, again);
        Check(again.empty() && reread.script.size() == 1 && reread.script[0] == entry);
    }
    return 0;
}
