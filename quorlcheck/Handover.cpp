// What a worker tells the front, and takes over from it.
#include "quorlcheck/Handover.h"

#include <charconv>

#include "classlib/Handle.h"
#include "component/QuorlDispIds.h"
#include "quorlcheck/ComponentUnderCheck.h"
#include "quorlcheck/WideText.h"

namespace quorlcheck
{
namespace
{

using wire::Finding;

RawEvent RawEventOf(const wire::SeenEvent& seen, DWORD self)
{
    RawEvent event;
    event.id = static_cast<DISPID>(seen.id);
    event.flags = static_cast<WORD>(seen.flags);
    event.namedArgs = seen.namedArgs;
    const auto thread = static_cast<DWORD>(seen.thread);
    // An earlier worker's other thread must not pass for this worker's own.
    event.thread = seen.onConnectingThread ? self : thread == self ? 0 : thread;
    event.insideCall = seen.insideCall;
    event.fromMessageLoop = seen.fromMessageLoop;
    event.atMilliseconds = seen.atMilliseconds;
    event.during = seen.during;
    for (const wire::SeenEvent::Arg& seenArg : seen.args)
    {
        EventArg arg;
        arg.type = static_cast<VARTYPE>(seenArg.type);
        if (seenArg.number)
            arg.number = static_cast<long>(*seenArg.number);
        if (seenArg.text)
            arg.text = Wide(*seenArg.text);
        event.args.push_back(std::move(arg));
    }
    return event;
}

std::vector<short> CodesOf(const std::string& text)
{
    std::vector<short> codes;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    while (at < end)
    {
        short code = 0;
        const auto [next, error] = std::from_chars(at, end, code);
        if (error != std::errc())
            break;
        codes.push_back(code);
        at = next + (next < end ? 1 : 0);
    }
    return codes;
}

} // namespace

wire::Message EventMessage(const RawEvent& event, DWORD connectingThread)
{
    wire::SeenEvent seen;
    seen.during = event.during;
    seen.id = event.id;
    seen.flags = event.flags;
    seen.namedArgs = event.namedArgs;
    seen.thread = event.thread;
    seen.onConnectingThread = connectingThread != 0 && event.thread == connectingThread;
    seen.insideCall = event.insideCall;
    seen.fromMessageLoop = event.fromMessageLoop;
    seen.atMilliseconds = event.atMilliseconds;
    for (const EventArg& arg : event.args)
    {
        wire::SeenEvent::Arg seenArg;
        seenArg.type = arg.type;
        if (arg.number)
            seenArg.number = *arg.number;
        if (arg.text)
            seenArg.text = Utf8Lossless(*arg.text);
        seen.args.push_back(std::move(seenArg));
    }
    return wire::EventMessage(seen);
}

std::vector<wire::Message> KeptMessages(const ComponentUnderCheck& component)
{
    std::vector<wire::Message> kept;
    if (component.templateText)
        kept.push_back(wire::KeptMessage(Finding::Template, Utf8Lossless(*component.templateText)));
    if (component.featureText)
        kept.push_back(wire::KeptMessage(Finding::Feature, Utf8Lossless(*component.featureText)));
    if (component.deviceCode)
        kept.push_back(wire::KeptMessage(Finding::DeviceCode, std::to_string(*component.deviceCode)));
    if (!component.codes.empty())
    {
        std::string list;
        for (const short code : component.codes)
        {
            if (!list.empty())
                list += ' ';
            list += std::to_string(code);
        }
        kept.push_back(wire::KeptMessage(Finding::Codes, list));
    }
    if (component.ConnectingThread() != 0)
        kept.push_back(wire::KeptMessage(Finding::Connected, "1"));
    return kept;
}

bool Misses(const ComponentUnderCheck& component, Finding finding)
{
    switch (finding)
    {
    case Finding::Template:
        return !component.templateText;
    case Finding::Feature:
        return !component.featureText;
    case Finding::DeviceCode:
        return !component.deviceCode;
    case Finding::Codes:
        return component.codes.empty();
    case Finding::Connected:
        return component.ConnectingThread() == 0;
    }
    return true;
}

std::optional<wire::Findings> ReadHandover(const std::wstring& path)
{
    const UniqueFileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                              FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file || !::GetFileSizeEx(file.get(), &size) || size.QuadPart > 0x7FFFFFFF)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD got = 0;
    if (!text.empty() &&
        (!::ReadFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &got, nullptr) || got != text.size()))
        return std::nullopt;
    return wire::Findings::FromHandover(text);
}

void TakeOver(ComponentUnderCheck& component, const wire::Findings& findings)
{
    const DWORD self = ::GetCurrentThreadId();
    std::vector<RawEvent> history;
    for (const wire::SeenEvent& seen : findings.Events())
        history.push_back(RawEventOf(seen, self));
    std::vector<std::pair<std::string, double>> calls;
    for (const wire::CallTime& call : findings.Calls())
        calls.emplace_back(call.name, call.milliseconds);
    component.Adopt(std::move(history), std::move(calls), findings.Value(Finding::Connected).has_value());
    if (const auto text = findings.Value(Finding::Template))
        component.templateText = Wide(*text);
    if (const auto text = findings.Value(Finding::Feature))
        component.featureText = Wide(*text);
    if (const auto code = findings.Value(Finding::DeviceCode); code && !CodesOf(*code).empty())
        component.deviceCode = CodesOf(*code).front();
    if (const auto codes = findings.Value(Finding::Codes))
        component.codes = CodesOf(*codes);
    component.handedOver = &findings;
}

} // namespace quorlcheck
