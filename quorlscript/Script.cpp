#include "quorlscript/Script.h"
#include "quorlscript/Numbers.h"
#include "quorlscript/Suggest.h"
#include "classlib/Printf.h"
#include "component/QuorlMethods.h"
#include "imaging/HexImage.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace quorlscript
{

namespace
{

enum class In
{
    Short,
    Long,
    Text
};

struct InputKey
{
    std::string_view key;
    In kind;
};

// How a method's script line looks: its inputs, then beside its status the keys of what it
// writes (an empty key: nothing of that kind).
struct MethodShape
{
    std::string_view name;
    std::vector<InputKey> inputs;
    std::string_view listKey;     // the caller's array it fills (EnumDevices' codes)
    std::string_view valueKey;    // its number out-value: result, value, count or score
    Bits valueBits = Bits::Short; // that value's width
    std::string_view textKey;     // its text out-value
};

// The shape from the method's parameters in the method table. A reserved method has none:
// the recorder forwards it without knowing them.
MethodShape ShapeOf(const quorl::CtrlMethod& method)
{
    using quorl::Direction;
    using quorl::ParamType;
    MethodShape shape{method.name, {}, {}, {}, Bits::Short, {}};
    for (const quorl::CtrlParam& param : method)
    {
        switch (param.direction)
        {
        case Direction::In:
            shape.inputs.push_back({param.key, param.type == ParamType::Text   ? In::Text
                                               : param.type == ParamType::Long ? In::Long
                                                                               : In::Short});
            break;
        case Direction::InOut:
            shape.listKey = param.key;
            break;
        case Direction::Out:
            if (param.type == ParamType::Text)
            {
                shape.textKey = param.key;
            }
            else
            {
                shape.valueKey = param.key;
                shape.valueBits = param.type == ParamType::Long ? Bits::Long : Bits::Short;
            }
            break;
        }
    }
    return shape;
}

const std::vector<MethodShape>& Methods()
{
    // Built once, on first use, in the order of kCtrlMethods. FindMethod indexes by that order.
    static const std::vector<MethodShape> methods = [] {
        std::vector<MethodShape> m;
        for (const quorl::CtrlMethod& method : quorl::kCtrlMethods)
            m.push_back(ShapeOf(method));
        return m;
    }();
    return methods;
}

// Every key a call line of this shape takes.
std::vector<std::string_view> KeysOf(const MethodShape& shape)
{
    std::vector<std::string_view> keys;
    for (const InputKey& input : shape.inputs)
        keys.push_back(input.key);
    for (std::string_view key : {shape.listKey, shape.valueKey, shape.textKey, std::string_view("status")})
        if (!key.empty())
            keys.push_back(key);
    return keys;
}

constexpr std::string_view kReadyKeys[] = {"delay", "params", "text"};

const MethodShape* FindMethod(std::string_view name)
{
    const quorl::CtrlMethod* method = quorl::FindMethod(name);
    // The method's id serves as its index here, so ids must equal positions in kCtrlMethods. An
    // unknown name gives null.
    return method ? &Methods()[static_cast<size_t>(quorl::IdOf(*method))] : nullptr;
}

constexpr std::pair<EventKind, std::string_view> kEventNames[] = {
    {EventKind::Swipe, "OnSwipeImage"},
    {EventKind::TemplateReady, "OnTemplateReady"},
    {EventKind::FeatureReady, "OnFeatureReady"},
};

std::string_view EventName(EventKind kind)
{
    for (auto& [k, name] : kEventNames)
        if (k == kind)
            return name;
    // A kind that is not in the table yields an empty name.
    return {};
}

// Whether text[i] starts the three bytes of an encoded surrogate (ED A0..BF 80..BF), which
// Utf16ToUtf8Lossless writes for a lone one.
bool IsEncodedSurrogate(std::string_view text, size_t i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    return i + 2 < text.size() && byte(i) == 0xED && byte(i + 1) >= 0xA0 && byte(i + 1) <= 0xBF &&
           byte(i + 2) >= 0x80 && byte(i + 2) <= 0xBF;
}

std::string TextToken(const OptText& text)
{
    return text ? ScenarioQuote(*text) : "null";
}

std::string NumberList(const int32_t* values, size_t count)
{
    std::string out;
    for (size_t i = 0; i < count; ++i)
        out += (i ? "," : "") + std::to_string(values[i]);
    return out;
}

Parsed<std::vector<int32_t>> ParseList(const KeyValue& kv, size_t maxItems, Bits bits)
{
    const std::string& text = kv.value;
    std::vector<int32_t> values;
    if (text.empty())
        return values;
    for (size_t start = 0;;)
    {
        const size_t comma = text.find(',', start);
        if (values.size() == maxItems)
            return Fail(kv.key + " takes at most " + std::to_string(maxItems) + " numbers");
        auto v = ParseNumber(kv.key, std::string_view(text).substr(start, comma - start), bits);
        if (!v)
            return Fail(v.Error());
        values.push_back(*v);
        if (comma == std::string::npos)
            return values;
        start = comma + 1;
    }
}

} // namespace

std::string JournalQuote(const OptText& text)
{
    if (!text)
        return "null";
    std::string out = "\"";
    for (size_t i = 0; i < text->size(); ++i)
    {
        const char c = (*text)[i];
        // An encoded lone surrogate is journaled as U+FFFD, as a string received from a caller is.
        if (IsEncodedSurrogate(*text, i))
        {
            out += "\xEF\xBF\xBD";
            i += 2;
            continue;
        }
        switch (c)
        {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    return out + '"';
}

std::string JournalCallLine(std::string_view method, const std::vector<CallInput>& inputs)
{
    std::string line(method);
    for (const CallInput& input : inputs)
    {
        line += ' ';
        if (auto* number = std::get_if<int32_t>(&input))
            line += std::to_string(*number);
        else
            line += JournalQuote(std::get<OptText>(input));
    }
    return line;
}

std::string ScriptCall::JournalLine() const
{
    return JournalCallLine(method, inputs);
}

std::string ScriptEvent::JournalLine() const
{
    std::string line = "Fire " + std::string(EventName(kind));
    if (kind == EventKind::Swipe)
        line += " " + std::to_string(static_cast<int16_t>(swipe.step)) + " " +
                std::to_string(static_cast<int16_t>(swipe.quality));
    return line;
}

std::string ScenarioQuote(std::string_view utf8)
{
    std::string out = "\"";
    for (size_t i = 0; i < utf8.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c == '"' || c == '\\')
        {
            out += '\\';
            out += static_cast<char>(c);
        }
        else if (c < 0x20 || c == 0x7F)
        {
            out += "\\x";
            AppendHexByte(out, c);
        }
        else if (IsEncodedSurrogate(utf8, i))
        {
            // An encoded lone surrogate: written as a code point so that the file stays UTF-8.
            const unsigned cp = 0xD000 | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3F) << 6) |
                                (static_cast<unsigned char>(utf8[i + 2]) & 0x3F);
            char escape[16];
            std::snprintf(escape, sizeof escape, "\\u{%X}", cp);
            out += escape;
            i += 2;
        }
        else
        {
            out += static_cast<char>(c);
        }
    }
    return out + '"';
}

namespace
{

std::string CallScriptLine(const ScriptCall& call)
{
    std::string line = (call.inEvent ? "call_in_event " : "call ") + call.method;
    const MethodShape* shape = FindMethod(call.method);
    if (!shape)
        return line; // never made by the recorder: every method it records is known
    for (size_t i = 0; i < shape->inputs.size() && i < call.inputs.size(); ++i)
    {
        line += " " + std::string(shape->inputs[i].key) + "=";
        if (auto* number = std::get_if<int32_t>(&call.inputs[i]))
            line += std::to_string(*number);
        else
            line += TextToken(std::get<OptText>(call.inputs[i]));
    }
    if (call.status != 0)
        line += " status=" + classlib::Hex32(static_cast<uint32_t>(call.status));
    if (!shape->listKey.empty())
        line += " " + std::string(shape->listKey) + "=" + NumberList(call.codes.data(), call.codes.size());
    if (call.value && !shape->valueKey.empty())
        line += " " + std::string(shape->valueKey) + "=" + std::to_string(*call.value);
    if (call.text && !shape->textKey.empty())
        line += " " + std::string(shape->textKey) + "=" + TextToken(*call.text);
    return line;
}

std::string EventScriptLine(const ScriptEvent& event)
{
    std::string line = "event " + std::string(EventName(event.kind)) + " delay=" + std::to_string(event.delay);
    if (event.kind != EventKind::Swipe)
        return line + " params=" + NumberList(event.params.data(), event.params.size()) +
               " text=" + TextToken(event.text);
    const Swipe& s = event.swipe;
    for (auto [key, value] : {std::pair<const char*, int32_t>{"step", s.step},
                              {"quality", s.quality},
                              {"width", s.width},
                              {"height", s.height}})
        line += std::string(" ") + key + "=" + std::to_string(value);
    if (s.length)
        line += " length=" + std::to_string(*s.length);
    // The image goes last: a recording cut inside it leaves an unterminated string, which is reported.
    return line + " image=" + (s.image.kind == ImageKind::Null ? "null" : "hex:" + ScenarioQuote(s.image.text));
}

} // namespace

std::string ScriptLine(const ScriptEntry& entry)
{
    if (auto* call = std::get_if<ScriptCall>(&entry))
        return CallScriptLine(*call);
    return EventScriptLine(std::get<ScriptEvent>(entry));
}

namespace
{

// A null text input becomes an empty OptText, which differs from an empty string. Numbers are
// checked against the width of their kind.
Parsed<CallInput> ParseInput(const InputKey& input, const KeyValue& kv)
{
    if (input.kind == In::Text)
        return CallInput(kv.isNull ? OptText() : OptText(kv.value));
    auto v = ParseNumber(kv.key, kv.value, input.kind == In::Short ? Bits::Short : Bits::Long);
    if (!v)
        return Fail(v.Error());
    return CallInput(*v);
}

} // namespace

Parsed<ScriptCall> ParseScriptCall(const std::vector<Token>& t, bool inEvent)
{
    if (t.size() < 2)
        return Fail("missing method");
    const MethodShape* shape = FindMethod(t[1].text);
    if (!shape || t[1].Quoted())
        return Fail("unknown method " + t[1].text + MethodSuggestion(t[1].text));
    auto pairs = ParseKeyValues(t, 2);
    if (!pairs)
        return Fail(pairs.Error());
    ScriptCall call;
    call.method = t[1].text;
    call.inEvent = inEvent;
    call.inputs.resize(shape->inputs.size());
    std::vector<bool> given(shape->inputs.size());
    for (const KeyValue& kv : *pairs)
    {
        auto input = std::find_if(shape->inputs.begin(), shape->inputs.end(),
                                  [&](const InputKey& k) { return k.key == kv.key; });
        if (input != shape->inputs.end())
        {
            const size_t index = static_cast<size_t>(input - shape->inputs.begin());
            auto value = ParseInput(*input, kv);
            if (!value)
                return Fail(value.Error());
            call.inputs[index] = std::move(*value);
            given[index] = true;
            continue;
        }
        if (!shape->textKey.empty() && kv.key == shape->textKey)
        {
            call.text = kv.isNull ? OptText() : OptText(kv.value);
            continue;
        }
        if (!shape->listKey.empty() && kv.key == shape->listKey)
        {
            auto codes = ParseList(kv, 256, Bits::Short);
            if (!codes)
                return Fail(codes.Error());
            call.codes = std::move(*codes);
            continue;
        }
        const bool isStatus = kv.key == "status";
        if (!isStatus && (shape->valueKey.empty() || kv.key != shape->valueKey))
            return Fail("unknown key " + kv.key + " for " + call.method + DidYouMean(kv.key, KeysOf(*shape)));
        auto v = ParseNumber(kv.key, kv.value, isStatus ? Bits::Long : shape->valueBits);
        if (!v)
            return Fail(v.Error());
        (isStatus ? call.status : call.value.emplace()) = *v;
    }
    for (size_t i = 0; i < given.size(); ++i)
        if (!given[i])
            return Fail("missing " + std::string(shape->inputs[i].key));
    return call;
}

Parsed<ScriptEvent> ParseScriptEvent(const std::vector<Token>& t)
{
    if (t.size() < 2)
        return Fail("missing event name");
    auto named = std::find_if(std::begin(kEventNames), std::end(kEventNames),
                              [&](const auto& e) { return e.second == t[1].text; });
    if (named == std::end(kEventNames) || t[1].Quoted())
    {
        std::vector<std::string_view> names;
        for (auto& [kind, name] : kEventNames)
            names.push_back(name);
        return Fail("unknown event " + t[1].text + DidYouMean(t[1].text, names));
    }
    auto pairs = ParseKeyValues(t, 2);
    if (!pairs)
        return Fail(pairs.Error());
    ScriptEvent event;
    event.kind = named->first;
    for (const KeyValue& kv : *pairs)
    {
        if (kv.key == "delay")
        {
            auto v = ParseNumberAtLeast(kv.key, kv.value, 0);
            if (!v)
                return Fail(v.Error());
            event.delay = *v;
        }
        else if (event.kind == EventKind::Swipe)
        {
            if (auto applied = ApplySwipeKey(kv, event.swipe); !applied)
                return Fail(applied.Error());
        }
        else if (kv.key == "text")
        {
            event.text = kv.isNull ? OptText() : OptText(kv.value);
        }
        else if (kv.key == "params")
        {
            auto params = ParseList(kv, 4, Bits::Long);
            if (!params)
                return Fail(params.Error());
            if (params->size() != 4)
                return Fail("params takes four numbers, not " + kv.value);
            std::copy(params->begin(), params->end(), event.params.begin());
        }
        else
        {
            return Fail("unknown key " + kv.key + " for " + t[1].text + DidYouMean(kv.key, kReadyKeys));
        }
    }
    return event;
}

std::string VersionLine()
{
    return "version " + std::to_string(kScriptVersion);
}

} // namespace quorlscript
