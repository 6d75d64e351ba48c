#include "tests/sessions/plan/ScenarioMaker.h"
#include "component/QuorlMethods.h"
#include "tests/sessions/plan/Texts.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace sessions
{

namespace
{

// Values at the edges of a 16-bit field (65535 is sent as -1).
constexpr std::int64_t kShortEdges[] = {0, 1, -1, 2, 255, 256, 32767, -32768, 65535, 32768};
// Result codes of failing calls, and statuses of a failing OpenDeviceEx (its low 16 bits
// are the result code: 0x0001FFFB is -5).
constexpr std::int64_t kFailCodes[] = {-1, -2, -3, -5, -100, -32768, 1, 32767, 65535};
constexpr std::int64_t kOpenStatuses[] = {0x00010005, -3, 0x0001FFFB, 0x8000FFFF, 0x80004005, 1, 0xFFFFFFFF};
constexpr std::int64_t kScores[] = {0, 50, 80, 100, -1, 32767, -32768, 65535};
constexpr std::int64_t kDelays[] = {0, 1, 10, 50, 300, 1000};
// Sizes that make a sound image.
constexpr std::pair<int, int> kGoodSizes[] = {{256, 360}, {8, 8}, {1, 1}, {152, 200}, {300, 400}, {64, 64}, {3, 5}};
// Sides out of range: zero, negative, the largest.
constexpr std::int64_t kBadSides[] = {0, -1, 65535, -32768, 32767};
constexpr std::int64_t kLengths[] = {0, -1, 1, 2147483647, -2147483647 - 1, 184321};
// Flags that switch a fault on, each with its chance in 100.
constexpr std::pair<int, std::string_view> kFlags[] = {
    {8, "ready_first"}, {8, "event_thread other"}, {3, "event_thread creating"}, {8, "leak_object"},
    {3, "no_events"},   {3, "advise_fails"},       {2, "create_fails"},
};
// The chance in 100 that a plan may have its one huge image.
constexpr int kHugeImagePercent = 6;

class ScenarioMaker
{
public:
    ScenarioMaker(Random& random, const PlanLimits& limits)
        : m_random(random), m_limits(limits), m_hugeAllowed(random.Percent(kHugeImagePercent))
    {
    }

    std::string Make(Program program, std::uint64_t seed)
    {
        m_out =
            "# session plan: " + std::string(ProgramName(program)) + ", seed " + std::to_string(seed) + "\nversion 1\n";
        for (const auto& [percent, make] : Sections())
            if (m_random.Percent(percent))
                (this->*make)();
        for (const auto& [percent, line] : kFlags)
            if (m_random.Percent(percent))
                Line(std::string(line));
        return m_out;
    }

private:
    using Section = void (ScenarioMaker::*)();
    // What a scenario may say, each with its chance in 100.
    static std::span<const std::pair<int, Section>> Sections();

    void Line(const std::string& line) { m_out += line + '\n'; }
    static std::string Number(std::int64_t value) { return std::to_string(value); }

    // A 16-bit value: an edge now and then, any otherwise.
    std::int64_t Short()
    {
        return m_random.Percent(50) ? m_random.Pick(kShortEdges) : m_random.Between<std::int64_t>(-32768, 65535);
    }
    std::int64_t Long()
    {
        return m_random.Percent(50) ? m_random.Pick(kShortEdges)
                                    : m_random.Between<std::int64_t>(INT32_MIN, UINT32_MAX);
    }
    // A text token: quoted, or now and then the null string.
    std::string Text(int nullPercent = 10)
    {
        return m_random.Percent(nullPercent) ? "null" : QuoteText(RandomText(m_random, Alphabet::Any));
    }

    void Devices()
    {
        constexpr std::int64_t kCodes[] = {3, 5, 7, 1, 0, -1};
        for (int n = m_random.Between(1, 4); n > 0; --n)
        {
            // One draw a statement: the operands of + are evaluated in no fixed order.
            const std::int64_t code = m_random.Percent(60) ? m_random.Pick(kCodes) : Short();
            Line("device " + Number(code) + " " + Text());
        }
    }
    void DeviceCount()
    {
        constexpr std::int64_t kCounts[] = {-1, 0, 257, 300, 32767, 1, 2, 5};
        Line("device_count " + Number(m_random.Pick(kCounts)));
    }
    void Results()
    {
        std::vector<std::string_view> coded;
        for (const quorl::CtrlMethod& method : quorl::kCtrlMethods)
            if (method.coded)
                coded.push_back(method.name);
        for (int n = m_random.Between(1, 3); n > 0; --n)
        {
            const std::string_view method = m_random.Pick(std::span<const std::string_view>(coded));
            const std::int64_t code = method == "OpenDeviceEx"
                                          ? (m_random.Percent(70) ? m_random.Pick(kOpenStatuses) : Long())
                                      : m_random.Percent(70) ? m_random.Pick(kFailCodes)
                                                             : m_random.Between<std::int64_t>(-32768, -1);
            Line("result " + std::string(method) + " " + Number(code));
        }
    }
    void Serial() { Line("serial " + Text(20)); }
    void DeviceId() { Line("device_id " + Text(20)); }
    void PidVid()
    {
        Line("pid " + Number(Long()));
        if (m_random.Percent(50))
            Line("vid " + Number(Long()));
    }
    void DeviceCode() { Line("device_code " + Number(Short())); }
    void SensorCount()
    {
        constexpr std::int64_t kCounts[] = {0, -1, 2, 5, 32767, -32768, 65535};
        Line("sensor_count " + Number(m_random.Pick(kCounts)));
    }
    void QueryValue() { Line("query_value " + Number(Short())); }
    void Scores()
    {
        Line("score " + Number(m_random.Percent(70) ? m_random.Pick(kScores) : Short()));
        if (m_random.Percent(60))
            Line("score_unmatched " + Number(m_random.Percent(70) ? m_random.Pick(kScores) : Short()));
    }
    void ReadyTexts(std::string_view directive)
    {
        for (int n = m_random.Between(1, 3); n > 0; --n)
            Line(std::string(directive) + " " + Text(15));
    }
    void Templates() { ReadyTexts("template"); }
    void Features() { ReadyTexts("feature"); }
    void ReadyDelay()
    {
        constexpr std::int64_t kReadyDelays[] = {0, 1, 10, 50, 500, 2000};
        Line("ready_delay " + Number(m_random.Pick(kReadyDelays)));
    }

    // An image's keys: sizes, image and length, sound ones most of the time.
    std::string ImageKeys()
    {
        if (m_hugeAllowed && m_random.Percent(25))
        {
            m_hugeAllowed = false;
            constexpr std::string_view kHuge[] = {" width=32767 height=32767 image=gen:7",
                                                  " width=2048 height=2048 image=fill:AB", " width=32767 height=360"};
            return std::string(m_random.Pick(kHuge));
        }
        const auto [width, height] = m_random.Pick(kGoodSizes);
        const std::string size = " width=" + Number(width) + " height=" + Number(height);
        switch (m_random.Below(10))
        {
        case 0:
        case 1:
        case 2:
            return ""; // the defaults
        case 3:
        case 4:
            return size + " image=gen:" + Number(m_random.Between<std::int64_t>(0, UINT32_MAX));
        case 5:
            return size + " image=fill:" + Hex(1 + m_random.Below(2));
        case 6: {
            // An image given in full: exactly two hex digits a pixel, any case.
            const int w = m_random.Between(1, 8), h = m_random.Between(1, 8);
            std::string hex = Hex(static_cast<std::uint64_t>(w * h * 2));
            if (m_random.Percent(50))
                for (char& c : hex)
                    c = static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c);
            return " width=" + Number(w) + " height=" + Number(h) + " image=hex:" + hex;
        }
        case 7:
            return MalformedImage();
        case 8:
            return " image=null";
        default: {
            // Sides out of range: what a generated image makes of them.
            const std::int64_t bad = m_random.Pick(kBadSides);
            const bool small = bad == 32767; // 32767 wide and a little high: not a huge image
            return m_random.Percent(50) ? " width=" + Number(bad) + " height=" + Number(small ? 2 : 360)
                                        : " width=" + Number(small ? 2 : 256) + " height=" + Number(bad);
        }
        }
    }
    // Hex text that is not what the sizes say: empty, one digit short or over, not hex at all.
    std::string MalformedImage()
    {
        const int w = m_random.Between(1, 4), h = m_random.Between(1, 4);
        const std::string size = " width=" + Number(w) + " height=" + Number(h);
        const std::string exact = Hex(static_cast<std::uint64_t>(w * h * 2));
        constexpr std::string_view kNotHex[] = {"ZZ", "G1", "0x", "  ", "\xE6\xA8\xA1\xE6\x9D\xBF", "-1", "AB\\r\\n"};
        switch (m_random.Below(4))
        {
        case 0:
            return size + " image=hex:\"\"";
        case 1:
            return size + " image=hex:" + exact.substr(1);
        case 2:
            return size + " image=hex:" + exact + "A";
        default:
            return size + " image=hex:" + QuoteText(exact.substr(2) + std::string(m_random.Pick(kNotHex)));
        }
    }
    // count random hex digits.
    std::string Hex(std::uint64_t count)
    {
        constexpr std::string_view kDigits = "0123456789ABCDEF";
        std::string out;
        for (std::uint64_t i = 0; i < count; ++i)
            out += kDigits[m_random.Below(16)];
        return out;
    }

    // A swipe's keys but its delay.
    std::string SwipeKeys()
    {
        constexpr std::int64_t kSteps[] = {-1, 0, 1, 2, 3, 5, 32767, -32768, 65535};
        constexpr std::int64_t kQualities[] = {0, 15, 50, 100, -1, 255, 32767};
        std::string keys;
        if (m_random.Percent(30))
            keys += " step=" + Number(m_random.Percent(80) ? m_random.Pick(kSteps) : Short());
        if (m_random.Percent(30))
            keys += " quality=" + Number(m_random.Percent(80) ? m_random.Pick(kQualities) : Short());
        keys += ImageKeys();
        // Rolled without regard to the image chosen above, so the length may not match it.
        if (m_random.Percent(12))
            keys += " length=" + Number(m_random.Percent(70) ? m_random.Pick(kLengths) : Long());
        return keys;
    }

    void Swipes(std::string_view kind)
    {
        const std::string directive = "swipe " + std::string(kind);
        // A burst: many swipes with no time between them.
        if (m_random.Percent(15))
        {
            for (int n = m_random.Between(5, 20); n > 0; --n)
                Line(directive + " delay=0" + SwipeKeys());
            return;
        }
        for (int n = m_random.Between(1, 6); n > 0; --n)
        {
            const std::string delay = m_random.Percent(40) ? " delay=" + Number(m_random.Pick(kDelays)) : "";
            Line(directive + delay + SwipeKeys());
        }
    }
    void EnrolSwipes() { Swipes("template"); }
    void CaptureSwipes() { Swipes("feature"); }

    void Hangs()
    {
        for (int n = m_random.Between(1, 2); n > 0; --n)
        {
            const quorl::CtrlMethod& method = m_random.Pick(quorl::kCtrlMethods);
            const int longest = m_random.Percent(50) ? std::min(100, m_limits.longestHangMs) : m_limits.longestHangMs;
            if (longest >= 1)
                Line("hang " + std::string(method.name) + " " + Number(m_random.Between(1, longest)));
        }
    }

    // A script of events alone: they come one after another from the object's creation,
    // whatever the program calls (before an open, after a close, while a dialog is up).
    void StrayEvents()
    {
        if (m_random.Percent(20))
            Line("speed " + Number(m_random.Between(2, 4)));
        for (int n = m_random.Between(3, 25); n > 0; --n)
        {
            const std::int64_t delay = m_random.Percent(30)   ? 0
                                       : m_random.Percent(55) ? m_random.Between<std::int64_t>(1, 300)
                                                              : m_random.Between<std::int64_t>(300, 3000);
            const std::string head = " delay=" + Number(delay);
            switch (m_random.Below(5))
            {
            case 0:
                Line("event OnTemplateReady" + head + ReadyKeys());
                break;
            case 1:
                Line("event OnFeatureReady" + head + ReadyKeys());
                break;
            default:
                Line("event OnSwipeImage" + head + SwipeKeys());
                break;
            }
        }
    }
    std::string ReadyKeys()
    {
        std::string params = "0,0,0,0";
        if (m_random.Percent(30))
        {
            params.clear();
            for (int i = 0; i < 4; ++i)
                params += (i ? "," : "") + Number(Long());
        }
        return " params=" + params + " text=" + Text(15);
    }

    // Both references are to the caller's objects, which must outlive the maker; drawing advances
    // the caller's generator.
    Random& m_random;
    const PlanLimits& m_limits;
    bool m_hugeAllowed;
    std::string m_out;
};

std::span<const std::pair<int, ScenarioMaker::Section>> ScenarioMaker::Sections()
{
    static constexpr std::pair<int, Section> kSections[] = {
        {55, &ScenarioMaker::Devices},     {20, &ScenarioMaker::DeviceCount},   {45, &ScenarioMaker::Results},
        {25, &ScenarioMaker::Serial},      {25, &ScenarioMaker::DeviceId},      {15, &ScenarioMaker::PidVid},
        {15, &ScenarioMaker::DeviceCode},  {20, &ScenarioMaker::SensorCount},   {10, &ScenarioMaker::QueryValue},
        {30, &ScenarioMaker::Scores},      {40, &ScenarioMaker::Templates},     {40, &ScenarioMaker::Features},
        {50, &ScenarioMaker::EnrolSwipes}, {45, &ScenarioMaker::CaptureSwipes}, {20, &ScenarioMaker::ReadyDelay},
        {15, &ScenarioMaker::Hangs},       {15, &ScenarioMaker::StrayEvents},
    };
    return kSections;
}

} // namespace

// The seed is only written into the header; the draws come from random, so the caller must have
// set that up to match. A new maker for each call renews the chance of a huge image.
std::string MakeScenario(Program program, std::uint64_t seed, Random& random, const PlanLimits& limits)
{
    return ScenarioMaker(random, limits).Make(program, seed);
}

} // namespace sessions
