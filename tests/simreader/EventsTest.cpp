// Events: fired later on this thread, typed as the event interface declares, and robust
// against faulty scenarios and misbehaving sinks.
#include "SimReaderFixture.h"

#include <algorithm>
#include <optional>

namespace {

constexpr DISPID kOnSwipeImage = 8;
constexpr DISPID kOnFeatureReady = 9;
constexpr DISPID kOnTemplateReady = 10;

const std::vector<VARTYPE> kSwipeTypes = {VT_BSTR, VT_I4, VT_I2, VT_I2, VT_I2, VT_I2};
const std::vector<VARTYPE> kReadyTypes = {VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4};

bool IsCapitalHex(const std::wstring& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F'); });
}

std::vector<DISPID> Ids(const std::vector<RecordedEvent>& events)
{
    std::vector<DISPID> ids;
    for (const auto& e : events)
        ids.push_back(e.id);
    return ids;
}

std::vector<std::string> FireLines(const std::vector<std::string>& journal)
{
    std::vector<std::string> fired;
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(fired),
                 [](const std::string& line) { return line.rfind("Fire ", 0) == 0; });
    return fired;
}

} // namespace

TEST_F(SimReaderTest, DefaultEnrolmentFiresThreeTypedSwipesThenTheTemplateLater)
{
    CreateConnected();
    short result = -1;
    ASSERT_EQ(ctrl->StartGetTemplate(&result), S_OK);
    EXPECT_EQ(result, 0);
    // Nothing may arrive inside the call itself.
    EXPECT_TRUE(sink.events.empty());
    EXPECT_TRUE(FireLines(JournalLines()).empty());

    ASSERT_TRUE(PumpUntil([&] { return sink.events.size() >= 4; }));
    PumpFor(400);
    ASSERT_EQ(Ids(sink.events),
              (std::vector<DISPID>{kOnSwipeImage, kOnSwipeImage, kOnSwipeImage, kOnTemplateReady}));
    for (int i = 0; i < 3; ++i) {
        const RecordedEvent& swipe = sink.events[i];
        EXPECT_EQ(swipe.types, kSwipeTypes);
        ASSERT_TRUE(swipe.text);
        // length, width, height, step, quality
        EXPECT_EQ(swipe.numbers, (std::vector<long>{256 * 360 * 2, 256, 360, i + 1, 0}));
        EXPECT_EQ(swipe.text->size(), 256u * 360u * 2u);
        EXPECT_TRUE(IsCapitalHex(*swipe.text));
    }
    EXPECT_NE(sink.events[0].text, sink.events[1].text);
    EXPECT_EQ(sink.events[3].types, kReadyTypes);
    EXPECT_EQ(sink.events[3].numbers, (std::vector<long>{0, 0, 0, 0}));
    ASSERT_TRUE(sink.events[3].text);
    EXPECT_FALSE(sink.events[3].text->empty());
    EXPECT_EQ(FireLines(JournalLines()),
              (std::vector<std::string>{"Fire OnSwipeImage 1 0", "Fire OnSwipeImage 2 0",
                                        "Fire OnSwipeImage 3 0", "Fire OnTemplateReady"}));
}
