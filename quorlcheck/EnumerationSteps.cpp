// Enumeration: the device count and the codes written into the caller's array, and each
// code's name, judged by what the programs do with them: they zero the array and the count,
// log the count (0 for a negative one) and list the name of each code up to the count, at
// most the array's 256.
#include <algorithm>
#include <map>

#include "classlib/Bstr.h"
#include "quorlcheck/ComponentUnderCheck.h"
#include "quorlcheck/ShownText.h"
#include "quorlcheck/StepFunctions.h"
#include "readerdialog/ReaderList.h"

namespace quorlcheck
{
namespace
{

using quorl::CtrlId;

// The caller's array as the programs pass it, with a guard beyond it; every entry starts as
// the sentinel, so that any write shows (the programs' own array starts zeroed).
constexpr std::size_t kCodes = kMaxReaders;
constexpr std::size_t kGuard = 64;
constexpr short kSentinel = 0x5A5A;

// What both programs do with a count outside 1 to 256, or 0; empty for a count they list as it is.
std::string CountHandling(short count)
{
    if (count < 0)
        return Printf("EnumDevices answered count %d: both programs log 0 readers and list none; the sample's "
                      "select-model button refuses, its automatic open and open-by-index still call the "
                      "component, and TestVemraQuorl opens automatically all the same",
                      count);
    if (count > static_cast<short>(kCodes))
        return Printf("EnumDevices answered count %d, more than the caller's %d codes: both programs log %d "
                      "readers and list the names of the first %d codes only",
                      count, kMaxReaders, count, kMaxReaders);
    if (count == 0)
        return "no reader listed: both programs log 0 readers; the sample refuses to open one (the steps that need "
               "a reader it opened are skipped), and TestVemraQuorl opens automatically all the same";
    return {};
}

} // namespace

void CheckDeviceCount(ComponentUnderCheck& component, StepScope& scope)
{
    component.enumerated = true;
    std::vector<short> codes(kCodes + kGuard, kSentinel);
    short count = 0; // as the programs set it: a count left unwritten is 0 to them
    const HRESULT hr = component.Call(&scope, CtrlId::EnumDevices,
                                      [&] { return component.Ctrl()->EnumDevices(codes.data(), &count); });
    scope.Evidence(Printf("EnumDevices(%d codes) -> %s, count %d", kMaxReaders, Hresult(hr).c_str(), count));
    component.listedCount = count;
    for (std::size_t i = kCodes; i < codes.size(); ++i)
        if (codes[i] != kSentinel)
        {
            scope.Fail(Printf("EnumDevices wrote beyond the caller's %d codes (entry %zu): it overwrites what follows "
                              "the programs' array",
                              kMaxReaders, i));
            break;
        }
    const std::size_t listed = static_cast<std::size_t>(std::clamp<int>(count, 0, kMaxReaders));
    std::size_t unwritten = 0;
    std::string list;
    for (std::size_t i = 0; i < listed; ++i)
    {
        if (codes[i] == kSentinel)
        {
            codes[i] = 0; // the programs' zeroed entry
            if (unwritten++ == 0)
                scope.Evidence(Printf("entry %zu left unwritten", i));
        }
        list += Printf(i ? ", %d" : "%d", codes[i]);
    }
    scope.Evidence("codes the programs list: " + (list.empty() ? std::string("(none)") : list));
    for (std::size_t i = listed; i < kCodes; ++i)
        if (codes[i] != kSentinel)
        {
            scope.Evidence(Printf("entry %zu written beyond the count (the programs do not read it)", i));
            break;
        }
    component.codes.assign(codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(listed));
    if (unwritten > 0)
        scope.Deviate(Printf("EnumDevices counted %d codes but left %zu of them unwritten: the programs take each "
                             "as code 0 (their zeroed array) and list the name GetDeviceName(0) gives",
                             count, unwritten));
    if (const std::string handling = CountHandling(count); !handling.empty())
        scope.Deviate(handling);
}

void CheckDeviceNames(ComponentUnderCheck& component, StepScope& scope)
{
    if (component.codes.empty())
    {
        scope.Skip(
            Printf("no code to name: EnumDevices counted %d, and the programs list no reader", component.listedCount));
        return;
    }
    // Each code once: the programs ask for every entry, but one answer per code says it all.
    std::map<short, int> entries;
    for (const short code : component.codes)
        ++entries[code];
    for (const auto& [code, times] : entries)
    {
        CComBSTR name;
        const HRESULT hr =
            component.Call(&scope, CtrlId::GetDeviceName, [&] { return component.Ctrl()->GetDeviceName(code, &name); });
        scope.Evidence(Printf("GetDeviceName(%d) -> %s, %s%s", code, Hresult(hr).c_str(), Quoted(name).c_str(),
                              times > 1 ? Printf(" (listed %d times)", times).c_str() : ""));
        component.names[code] = std::wstring(name.View());
        if (const std::string handling = ShownTextHandling(name); !handling.empty())
            scope.Deviate(Printf("device %d's name ", code) + handling + " in the list and the log");
    }
}

} // namespace quorlcheck
