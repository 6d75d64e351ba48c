// The worker's line format: escaping, encoding, decoding and the steps it builds.
#include "quorlcheck/Wire.h"

#include <array>
#include <charconv>
#include <utility>

#include "imaging/HexImage.h"
#include "quorlcheck/report/Numbers.h"

namespace quorlcheck::wire
{
namespace
{

struct TagRow
{
    Tag tag;
    std::string_view name;
    std::size_t fields;   // how many fields a line of this tag carries
    std::size_t more = 0; // when not 0: at least `fields`, then any number of groups of this many
};

constexpr TagRow kTags[] = {
    {Tag::Component, "component", 1}, {Tag::Begin, "begin", 3},     {Tag::About, "about", 1},
    {Tag::Answered, "answered", 2},   {Tag::Waiting, "waiting", 2}, {Tag::Evidence, "evidence", 1},
    {Tag::Timing, "timing", 2},       {Tag::Rate, "rate", 2},       {Tag::Image, "image", 5},
    {Tag::Verdict, "verdict", 2},     {Tag::End, "end", 1},         {Tag::SetupFailed, "setup_failed", 1},
    {Tag::Crash, "crash", 1},         {Tag::Done, "done", 0},       {Tag::Event, "event", 7, 2},
    {Tag::Kept, "kept", 2},           {Tag::Lost, "lost", 3},
};

// The circumstances field of an event: one letter each, '-' when not so.
constexpr char kCircumstances[] = "cim"; // on the connecting thread, inside a call, from the message loop

constexpr std::pair<Verdict, std::string_view> kVerdicts[] = {
    {Verdict::Pass, "pass"},
    {Verdict::Deviation, "deviation"},
    {Verdict::Failure, "failure"},
    {Verdict::Skipped, "skipped"},
};

const TagRow* RowOf(Tag tag) noexcept
{
    for (const TagRow& row : kTags)
        if (row.tag == tag)
            return &row;
    return nullptr;
}

// Read and written the same whatever the C locale (a decimal comma would break the line).
std::optional<double> ToDouble(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Takes neither leading blanks nor a plus sign nor, with base 16, a "0x" prefix. Text left over
// after the number and values beyond long long also give nullopt.
std::optional<long long> ToInteger(std::string_view text, int base = 10)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::string FormatDouble(double value)
{
    return Fixed(value, 3);
}

std::optional<CapturedImage> ImageFromFields(const std::vector<std::string>& fields)
{
    CapturedImage image;
    image.label = fields[0];
    image.savedFile = fields[1];
    const auto width = ToInteger(fields[2]);
    const auto height = ToInteger(fields[3]);
    const std::string& hex = fields[4];
    if (!width || !height || *width < 0 || *height < 0 || hex.size() % 2 != 0 ||
        static_cast<unsigned long long>(*width) * static_cast<unsigned long long>(*height) != hex.size() / 2)
        return std::nullopt;
    image.width = static_cast<int>(*width);
    image.height = static_cast<int>(*height);
    image.gray.resize(hex.size() / 2);
    for (std::size_t i = 0; i < image.gray.size(); ++i)
    {
        const int high = HexDigitValue(hex[2 * i]);
        const int low = HexDigitValue(hex[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        image.gray[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return image;
}

} // namespace

std::string_view TagName(Tag tag) noexcept
{
    const TagRow* row = RowOf(tag);
    return row ? row->name : std::string_view();
}

std::string_view VerdictName(Verdict verdict) noexcept
{
    for (const auto& [value, name] : kVerdicts)
        if (value == verdict)
            return name;
    // An enumerator without a row gives an empty name, which VerdictFromName then refuses on the
    // other side.
    return {};
}

std::optional<Verdict> VerdictFromName(std::string_view name) noexcept
{
    for (const auto& [value, word] : kVerdicts)
        if (word == name)
            return value;
    return std::nullopt;
}

std::string Escape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        switch (c)
        {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            if (byte < 0x20 || byte == 0x7F)
            {
                out += "\\x";
                AppendHexByte(out, byte);
            }
            else
            {
                out += c;
            }
        }
    }
    return out;
}

std::optional<std::string> Unescape(std::string_view field)
{
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i)
    {
        const char c = field[i];
        if (c == '\t' || c == '\n' || c == '\r')
            return std::nullopt;
        if (c != '\\')
        {
            out += c;
            continue;
        }
        if (++i == field.size())
            return std::nullopt;
        switch (field[i])
        {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case 'n':
            out += '\n';
            break;
        case 'x': {
            if (i + 2 >= field.size())
                return std::nullopt;
            const int high = HexDigitValue(field[i + 1]);
            const int low = HexDigitValue(field[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return out;
}

std::string Encode(const Message& message)
{
    std::string line(TagName(message.tag));
    for (const std::string& field : message.fields)
    {
        line += '\t';
        line += Escape(field);
    }
    line += '\n';
    return line;
}

std::optional<Message> Decode(std::string_view line)
{
    const std::size_t tab = line.find('\t');
    const std::string_view name = line.substr(0, tab);
    const TagRow* row = nullptr;
    for (const TagRow& candidate : kTags)
        if (candidate.name == name)
            row = &candidate;
    if (!row)
        return std::nullopt;
    Message message{row->tag, {}};
    std::size_t start = tab;
    while (start != std::string_view::npos)
    {
        const std::size_t next = line.find('\t', start + 1);
        const std::string_view raw =
            line.substr(start + 1, next == std::string_view::npos ? std::string_view::npos : next - start - 1);
        std::optional<std::string> field = Unescape(raw);
        if (!field)
            return std::nullopt;
        message.fields.push_back(std::move(*field));
        start = next;
    }
    const std::size_t count = message.fields.size();
    if (row->more == 0 ? count != row->fields : count < row->fields || (count - row->fields) % row->more != 0)
        return std::nullopt;
    return message;
}

Message ImageMessage(const CapturedImage& image)
{
    std::string hex;
    hex.reserve(image.gray.size() * 2);
    for (const std::uint8_t pixel : image.gray)
    {
        AppendHexByte(hex, pixel);
    }
    return {Tag::Image,
            {image.label, image.savedFile, std::to_string(image.width), std::to_string(image.height), std::move(hex)}};
}

Message EventMessage(const SeenEvent& event)
{
    const bool flags[] = {event.onConnectingThread, event.insideCall, event.fromMessageLoop};
    std::string circumstances;
    for (std::size_t i = 0; i < 3; ++i)
        circumstances += flags[i] ? kCircumstances[i] : '-';
    Message message{Tag::Event,
                    {event.during, std::to_string(event.id), std::to_string(event.flags),
                     std::to_string(event.namedArgs), std::to_string(event.thread), circumstances,
                     FormatDouble(event.atMilliseconds)}};
    for (const SeenEvent::Arg& arg : event.args)
    {
        message.fields.push_back(std::to_string(arg.type));
        std::string value(1, arg.text ? 't' : arg.number ? 'n' : '-');
        value += arg.text ? *arg.text : arg.number ? std::to_string(*arg.number) : std::string();
        message.fields.push_back(std::move(value));
    }
    return message;
}

std::optional<SeenEvent> EventFromMessage(const Message& message)
{
    const auto& f = message.fields;
    if (message.tag != Tag::Event || f.size() < 7 || (f.size() - 7) % 2 != 0)
        return std::nullopt;
    SeenEvent event;
    event.during = f[0];
    const auto id = ToInteger(f[1]);
    const auto flags = ToInteger(f[2]);
    const auto named = ToInteger(f[3]);
    const auto thread = ToInteger(f[4]);
    const auto at = ToDouble(f[6]);
    if (!id || !flags || !named || !thread || !at || *flags < 0 || *named < 0 || *thread < 0 || f[5].size() != 3 ||
        *named > 0xFFFFFFFFLL || *flags > 0xFFFF)
        return std::nullopt;
    bool* circumstances[] = {&event.onConnectingThread, &event.insideCall, &event.fromMessageLoop};
    for (std::size_t i = 0; i < 3; ++i)
    {
        if (f[5][i] != kCircumstances[i] && f[5][i] != '-')
            return std::nullopt;
        *circumstances[i] = f[5][i] == kCircumstances[i];
    }
    event.id = *id;
    event.flags = static_cast<unsigned>(*flags);
    event.namedArgs = static_cast<unsigned>(*named);
    event.thread = static_cast<unsigned long long>(*thread);
    event.atMilliseconds = *at;
    for (std::size_t i = 7; i < f.size(); i += 2)
    {
        SeenEvent::Arg arg;
        const auto type = ToInteger(f[i]);
        if (!type || *type < 0 || *type > 0xFFFF || f[i + 1].empty())
            return std::nullopt;
        arg.type = static_cast<unsigned>(*type);
        const std::string& value = f[i + 1];
        if (value[0] == 't')
        {
            arg.text = value.substr(1);
        }
        else if (value[0] == 'n')
        {
            arg.number = ToInteger(std::string_view(value).substr(1));
            if (!arg.number)
                return std::nullopt;
        }
        else if (value != "-")
        {
            return std::nullopt;
        }
        event.args.push_back(std::move(arg));
    }
    return event;
}

bool StepAssembler::Take(const Message& message)
{
    const auto& f = message.fields;
    switch (message.tag)
    {
    case Tag::Component:
        m_component = f[0];
        return true;
    case Tag::SetupFailed:
        m_setupFailure = f[0];
        return true;
    case Tag::Done:
        m_done = true;
        return !m_open;
    case Tag::Crash: {
        const auto code = ToInteger(f[0], 16);
        if (!code || *code < 0 || *code > 0xFFFFFFFFLL)
            return false;
        m_crash = static_cast<std::uint32_t>(*code);
        return true;
    }
    case Tag::Begin:
        if (m_open)
            return false;
        m_open.emplace();
        m_open->id = f[0];
        m_open->group = f[1];
        m_open->title = f[2];
        m_pendingCall.clear();
        return true;
    // Calls and waits are announced also while the worker sets up, outside any step.
    case Tag::About:
        m_pendingCall = f[0];
        return true;
    case Tag::Answered:
        m_pendingCall.clear();
        return ToDouble(f[1]).has_value();
    case Tag::Waiting:
        return true;
    // What the check knows goes to the front's findings, not into a step.
    case Tag::Event:
        return EventFromMessage(message).has_value();
    case Tag::Kept:
    case Tag::Lost:
        return true;
    default:
        break;
    }
    if (!m_open)
        return false;
    StepResult& step = *m_open;
    switch (message.tag)
    {
    case Tag::Evidence:
        step.evidence.push_back(f[0]);
        return true;
    case Tag::Timing: {
        const auto ms = ToDouble(f[1]);
        if (!ms)
            return false;
        step.timings.push_back({f[0], *ms});
        return true;
    }
    case Tag::Rate: {
        const auto rate = ToDouble(f[1]);
        if (!rate)
            return false;
        step.rates.push_back({f[0], *rate});
        return true;
    }
    case Tag::Image: {
        std::optional<CapturedImage> image = ImageFromFields(f);
        if (!image)
            return false;
        step.images.push_back(std::move(*image));
        return true;
    }
    case Tag::Verdict: {
        const auto verdict = VerdictFromName(f[0]);
        if (!verdict)
            return false;
        step.verdict = *verdict;
        step.message = f[1];
        return true;
    }
    case Tag::End: {
        const auto seconds = ToDouble(f[0]);
        step.seconds = seconds.value_or(0);
        m_finished.push_back(std::move(step));
        m_open.reset();
        m_pendingCall.clear();
        return seconds.has_value();
    }
    default:
        return false;
    }
}

// Closes a step whose end will not come, keeping the evidence, timings and images received so far.
// It replaces any verdict already taken, and does nothing when no step is open, so it may be
// called without asking first.
void StepAssembler::FailOpen(const std::string& message, double seconds)
{
    if (!m_open)
        return;
    m_open->verdict = Verdict::Failure;
    m_open->message = message;
    m_open->seconds = seconds;
    m_finished.push_back(std::move(*m_open));
    m_open.reset();
    m_pendingCall.clear();
}

std::string Number(double value)
{
    return FormatDouble(value);
}

std::optional<double> NumberOf(const std::string& field)
{
    return ToDouble(field);
}

} // namespace quorlcheck::wire
