// Scenario files as the getters see them: strings and escapes, null, integers, devices,
// and lines that cannot be applied.
#include "SimReaderFixture.h"
#include "quorlscript/Scenario.h"

#include <optional>

namespace
{

struct TextCase
{
    const char* name;
    const char* value;                    // as written after "serial "
    std::optional<std::wstring> expected; // none: the out-parameter stays unset
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScenarioTextTest : public SimReaderTest, public ::testing::WithParamInterface<TextCase>
{
};

} // namespace

TEST_P(ScenarioTextTest, SerialNumberReadsBackExactly)
{
    const TextCase& c = GetParam();
    UseScenario(std::string("serial ") + c.value + "\n");
    ASSERT_EQ(Create(), S_OK);
    BSTR sentinel = ::SysAllocString(L"untouched");
    BSTR serial = sentinel;
    ASSERT_EQ(ctrl->GetSerialNumber(&serial), S_OK);
    if (!c.expected)
    {
        EXPECT_EQ(serial, sentinel);
    }
    else
    {
        ASSERT_NE(serial, sentinel);
        ASSERT_NE(serial, nullptr);
        EXPECT_EQ(std::wstring(serial, ::SysStringLen(serial)), *c.expected);
        ::SysFreeString(serial);
    }
    ::SysFreeString(sentinel);
    for (const std::string& line : JournalLines())
        EXPECT_NE(line.rfind("ScenarioError", 0), 0u) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Strings, ScenarioTextTest,
    ::testing::Values(TextCase{"BareWord", "plain", L"plain"},
                      TextCase{"QuotedWithBlanks", "\"two  words \"", L"two  words "},
                      TextCase{"QuoteAndBackslash", R"("q\"b\\s")", L"q\"b\\s"},
                      TextCase{"LineBreaksAndTab", R"("\r\n\t")", L"\r\n\t"},
                      TextCase{"ByteEscapes", R"("\x41\x7a")", L"Az"},
                      TextCase{"ByteEscapesFormingUtf8", R"("\xE4\xB8\xAD")", L"\u4E2D"},
                      TextCase{"StrayByteEscape", R"("\xFF")", L"\u00FF"},
                      TextCase{"CodePoints", R"("\u{4E2D}\u{3a9}\u{1F600}")", L"\u4E2D\u03A9\U0001F600"},
                      TextCase{"RawUtf8", "模板Ω", L"模板Ω"}, TextCase{"GluedQuotedPart", R"(ab"c d"e)", L"abc de"},
                      TextCase{"Empty", R"("")", L""}, TextCase{"QuotedNull", R"("null")", L"null"},
                      TextCase{"Null", "null", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimReaderTest, LinesThatCannotBeAppliedAreJournaledAndIgnored)
{
    UseScenario("serial first\n"              // 1
                "bogus 1\n"                   // 2
                "pid 12x\n"                   // 3
                "serial \"open\n"             // 4
                "serial \"bad\\q\"\n"         // 5
                "result Nothing 1\n"          // 6
                "swipe sideways\n"            // 7
                "  # a comment\n"             // 8
                "\n"                          // 9
                "swipe template width=abc\n"  // 10
                "device 12x name\n"           // 11
                "score 1 2\n"                 // 12
                "serial \"\\u{110000}\"\n"    // 13
                "pid 0x10\n"                  // 14
                "sensor_count 70000\n"        // 15: beyond 16 bits
                "pid 0x100000000\n"           // 16: beyond 32 bits
                "swipe feature \"width\"=2\n" // 17: a quoted key
                "version 1\n"                 // 18: not the first line
                "lenient\n");                 // 19: the errors are meant
    ASSERT_EQ(Create(), S_OK);
    std::vector<int> reported;
    for (const std::string& line : JournalLines())
        if (line.rfind("ScenarioError ", 0) == 0)
            reported.push_back(std::stoi(line.substr(14)));
    EXPECT_EQ(reported, (std::vector<int>{2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 15, 16, 17, 18}));

    CComBSTR serial;
    ASSERT_EQ(ctrl->GetSerialNumber(&serial), S_OK);
    EXPECT_EQ(serial.View(), L"first");
    LONG pid = 0;
    ASSERT_EQ(ctrl->GetPid(&pid), S_OK);
    EXPECT_EQ(pid, 16);
    short sensors = 0;
    ASSERT_EQ(ctrl->GetSensorCount(&sensors), S_OK);
    EXPECT_EQ(sensors, quorlscript::DefaultScenario().sensorCount);
    // The refused device line must not have dropped the default readers.
    short codes[256] = {};
    short count = 0;
    ASSERT_EQ(ctrl->EnumDevices(codes, &count), S_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(JournalLines().at(reported.size()), "Created");
}

// Integers in every accepted form, each taken as the bit pattern of its field's width.
TEST_F(SimReaderTest, IntegersAreTakenAsTheBitPatternOfTheirFieldsWidth)
{
    UseScenario("pid 0x7FFFFFFF\n"
                "vid 0xFFFFFFFF\n"
                "sensor_count 0x8000\n"
                "query_value -32768\n"
                "score -0x10\n"
                "device_code 0xFFFB\n"
                "result OpenDevice -5\n"
                "result AutoSelectDevice 65535\n"
                "result OpenDeviceEx 0x00010005\n");
    ASSERT_EQ(Create(), S_OK);
    LONG pid = 0, vid = 0;
    short sensors = 0, value1 = 0, value2 = 0, code = 0, open = 0, autoSelect = 0, score = 0;
    ctrl->GetPid(&pid);
    ctrl->GetVid(&vid);
    ctrl->GetSensorCount(&sensors);
    ctrl->QueryDeviceValue1(&value1);
    ctrl->QueryDeviceValue2(&value2);
    ctrl->GetDeviceCode(&code);
    ctrl->OpenDevice(&open);
    ctrl->AutoSelectDevice(&autoSelect);
    ctrl->MatchTemplate(nullptr, nullptr, &score);
    EXPECT_EQ(pid, 0x7FFFFFFF);
    EXPECT_EQ(vid, -1);
    EXPECT_EQ(sensors, -32768);
    EXPECT_EQ(value1, -32768);
    EXPECT_EQ(value2, -32768);
    EXPECT_EQ(code, -5);
    EXPECT_EQ(open, -5);
    EXPECT_EQ(autoSelect, -1);
    EXPECT_EQ(score, -16);
    EXPECT_EQ(ctrl->OpenDeviceEx(1), static_cast<HRESULT>(0x00010005));
}

TEST_F(SimReaderTest, EnumDevicesNeverWritesMoreThan256Codes)
{
    std::string scenario;
    for (int i = 0; i < 300; ++i)
        scenario += "device " + std::to_string(1000 + i) + " reader" + std::to_string(i) + "\n";
    UseScenario(scenario);
    ASSERT_EQ(Create(), S_OK);
    constexpr short kGuard = 0x5A5A;
    std::vector<short> codes(256 + 64, kGuard);
    std::fill(codes.begin(), codes.begin() + 256, 0);
    short count = 0;
    ASSERT_EQ(ctrl->EnumDevices(codes.data(), &count), S_OK);
    EXPECT_EQ(count, 300);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(codes[i], 1000 + i) << i;
    for (size_t i = 256; i < codes.size(); ++i)
        ASSERT_EQ(codes[i], kGuard) << "written past the caller's array at " << i;
}

TEST_F(SimReaderTest, DeviceCountMayDisagreeWithTheList)
{
    for (const int reported : {-1, 0, 300})
    {
        UseScenario("device 7 seven\ndevice_count " + std::to_string(reported) + "\n");
        ASSERT_EQ(Create(), S_OK);
        short codes[256] = {};
        short count = 0;
        ASSERT_EQ(ctrl->EnumDevices(codes, &count), S_OK);
        EXPECT_EQ(count, reported);
        EXPECT_EQ(codes[0], 7);
        EXPECT_EQ(codes[1], 0);
        ctrl.Release();
    }
}

TEST_F(SimReaderTest, DefaultReadersAreListedInAnOrderTheirNamesDoNotSortIn)
{
    ASSERT_EQ(Create(), S_OK);
    short codes[256] = {};
    short count = 0;
    ASSERT_EQ(ctrl->EnumDevices(codes, &count), S_OK);
    ASSERT_EQ(count, 2);
    CComBSTR first, second;
    ASSERT_EQ(ctrl->GetDeviceName(codes[0], &first), S_OK);
    ASSERT_EQ(ctrl->GetDeviceName(codes[1], &second), S_OK);
    ASSERT_FALSE(first.IsNull());
    ASSERT_FALSE(second.IsNull());
    EXPECT_GT(first.View(), second.View());
}

TEST_F(SimReaderTest, DeviceNamesAndCodes)
{
    UseScenario("device 7 \"读卡器 A\"\ndevice 9 null\ndevice -2 minus\n");
    ASSERT_EQ(Create(), S_OK);
    CComBSTR name;
    ASSERT_EQ(ctrl->GetDeviceName(7, &name), S_OK);
    EXPECT_EQ(name.View(), L"读卡器 A");
    ASSERT_EQ(ctrl->GetDeviceName(-2, &name), S_OK);
    EXPECT_EQ(name.View(), L"minus");
    for (const short unset : {9, 3, 8})
    {
        ASSERT_EQ(ctrl->GetDeviceName(unset, &name), S_OK);
        EXPECT_TRUE(name.IsNull()) << unset;
    }
    // The device code follows the selection unless the scenario fixes it.
    short code = 0;
    ASSERT_EQ(ctrl->GetDeviceCode(&code), S_OK);
    EXPECT_EQ(code, 7);
    ASSERT_EQ(ctrl->SelectDevice(9), S_OK);
    ASSERT_EQ(ctrl->GetDeviceCode(&code), S_OK);
    EXPECT_EQ(code, 9);
}

TEST_F(SimReaderTest, ScoreUnmatchedAnswersTextsTheEventsNeverSent)
{
    UseScenario("score 77\nscore_unmatched -3\ntemplate \"模板\\xFF\"\ntemplate T2\nfeature F1\nfeature null\n");
    ASSERT_EQ(Create(), S_OK);
    const struct
    {
        const wchar_t* templ; // nullptr: a null string
        const wchar_t* feature;
        short expected;
    } cases[] = {
        {L"模板\u00FF", L"F1", 77}, // a lone byte goes out as the code point of its value
        {L"T2", nullptr, 77},       {L"T2", L"F2", -3}, {L"t2", L"F1", -3}, {L"", L"", -3}, {nullptr, L"F1", -3},
    };
    auto bstr = [](const wchar_t* text) { return text ? CComBSTR(std::wstring_view(text)) : CComBSTR(); };
    for (const auto& c : cases)
    {
        CComBSTR templ = bstr(c.templ), feature = bstr(c.feature);
        short score = 0;
        ASSERT_EQ(ctrl->MatchTemplate(templ, feature, &score), S_OK);
        EXPECT_EQ(score, c.expected) << (c.templ ? "template given" : "null template") << ", case " << (&c - cases);
    }
}
