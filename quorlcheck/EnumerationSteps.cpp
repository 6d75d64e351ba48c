// Enumeration: the device count and the codes written into the caller's array, and each
// code's name.
#include <cwctype>

#include "classlib/Bstr.h"
#include "quorlcheck/Session.h"
#include "quorlcheck/StepFunctions.h"

namespace quorlcheck {
namespace {

using quorl::CtrlId;

// The caller's array as the programs pass it (256 codes), with a guard beyond it; every entry
// starts as the sentinel, so that any write shows.
constexpr std::size_t kCodes = 256;
// Room for an overrun to land inside the vector: with 256 + 64 entries, writes to entries 256 to
// 319 can be seen.
constexpr std::size_t kGuard = 64;
// This is 23,130, outside the valid counts of 0 to 256, so an untouched count cannot pass for a
// real one.
constexpr short kSentinel = 0x5A5A;
constexpr int kLongestSaneName = 256;

// Why a device name would trouble the programs' list and log; empty when it is fine.
std::string NameProblem(const CComBSTR& name)
{
    // Null is tested before the length, because a null BSTR conventionally counts as an empty
    // string and would be reported as one.
    if (name.IsNull())
        return "no name (null): the programs list an empty line";
    if (name.Length() == 0)
        return "an empty name: the programs list an empty line";
    if (name.Length() > kLongestSaneName)
        return Format("a name of %u characters", name.Length());
    for (const wchar_t c : name.View())
        if (c < 0x20 || c == 0x7F)
            return Format("a control character (0x%02X) in the name", static_cast<unsigned>(c));
    return {};
}

} // namespace

// Hands over an array filled with the sentinel and judges the call by which entries changed: first
// the count, then the entries past it, then those within it. The codes reach the session only when
// all of these checks pass.
void CheckDeviceCount(Session& session, StepScope& scope)
{
    // Set before the call, so it holds whatever the call does.
    session.enumerated = true;
    std::vector<short> codes(kCodes + kGuard, kSentinel);
    short count = kSentinel;
    const HRESULT hr = session.Call(&scope, CtrlId::EnumDevices, [&] { return session.Ctrl()->EnumDevices(codes.data(), &count); });
    scope.Evidence(Format("EnumDevices(256 codes) -> 0x%08lX, count %d", static_cast<unsigned long>(hr), count));
    if (count == kSentinel) {
        scope.Fail("EnumDevices left the count unwritten");
        return;
    }
    // The count is checked before it serves as an index: -1 converted to size_t would be a huge
    // number.
    if (count < 0 || count > static_cast<short>(kCodes)) {
        scope.Fail(Format("EnumDevices answered count %d, outside 0 to 256: the programs list that many entries "
                          "of their 256-code array",
                          count));
        return;
    }
    // Runs from the count through the guard. With a count of 2, entries 2 to 319 must be
    // untouched: a write to entry 5 is beyond the count, one to entry 256 beyond the programs'
    // array. Only the first such entry is reported.
    for (std::size_t i = static_cast<std::size_t>(count); i < codes.size(); ++i) {
        if (codes[i] == kSentinel)
            continue;
        scope.Fail(i >= kCodes ? Format("EnumDevices wrote beyond the caller's 256 codes (entry %zu): it overruns the "
                                        "programs' array",
                                        i)
                               : Format("EnumDevices wrote entry %zu beyond its count %d", i, count));
        return;
    }
    std::string list;
    for (short i = 0; i < count; ++i) {
        // The reverse check: an entry within the count that still holds the sentinel was counted
        // but not written.
        if (codes[static_cast<std::size_t>(i)] == kSentinel) {
            scope.Fail(Format("EnumDevices counted %d codes but left entry %d unwritten", count, i));
            return;
        }
        // Index 0 picks the format without a comma, so codes 3 and 7 read "3, 7".
        list += Format(i ? ", %d" : "%d", codes[static_cast<std::size_t>(i)]);
    }
    scope.Evidence("codes: " + (list.empty() ? std::string("(none)") : list));
    // A count of 0 leaves the list empty, which makes CheckDeviceNames skip.
    session.codes.assign(codes.begin(), codes.begin() + count);
    if (count == 0)
        scope.Deviate("no reader attached: both programs refuse to open one, and the steps that need one are skipped");
}

void CheckDeviceNames(Session& session, StepScope& scope)
{
    if (session.codes.empty()) {
        scope.Skip("no device codes to name");
        return;
    }
    for (const short code : session.codes) {
        // Declared inside the loop, so each code starts with a null name and cannot inherit the
        // previous one.
        CComBSTR name;
        const HRESULT hr = session.Call(&scope, CtrlId::GetDeviceName, [&] { return session.Ctrl()->GetDeviceName(code, &name); });
        scope.Evidence(Format("GetDeviceName(%d) -> 0x%08lX, %s", code, static_cast<unsigned long>(hr),
                              Quoted(name).c_str()));
        // A bad name does not end the loop; the remaining codes are still checked.
        const std::string problem = NameProblem(name);
        if (!problem.empty())
            scope.Fail(Format("device %d: ", code) + problem);
    }
}

} // namespace quorlcheck
