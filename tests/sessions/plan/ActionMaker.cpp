#include "tests/sessions/plan/ActionMaker.h"
#include "tests/sessions/plan/ActionOf.h"
#include "tests/sessions/plan/ProgramButtons.h"
#include "tests/sessions/plan/Texts.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace sessions
{

namespace
{

// What the sensor-index edit may be given: digits, signs, numbers beyond 16 bits, letters,
// nothing, digits of other scripts.
constexpr std::string_view kSensorTexts[] = {"0",
                                             "1",
                                             "2",
                                             "3",
                                             "-1",
                                             "-32768",
                                             "32767",
                                             "65536",
                                             "99999999999",
                                             "abc",
                                             "",
                                             "  2",
                                             "3a",
                                             "0x10",
                                             "+4",
                                             "-",
                                             "\xE4\xB8\x80",
                                             "\xD9\xA1\xD9\xA2",
                                             "\xF0\x9F\x98\x80"};
constexpr int kListLines[] = {-1, 0, 0, 1, 1, 2, 3, 5, 300};
// The Finger Data edit takes at most this many characters with OK (CFingerDataDlg).
constexpr int kFingerDataLimit = 5000;
constexpr Ending kWindowEndings[] = {Ending::CancelButton, Ending::Escape, Ending::CloseBox};

class ActionMaker
{
public:
    ActionMaker(Program program, Random& random) : m_program(program), m_random(random), m_buttons(ButtonsOf(program))
    {
    }

    std::vector<Action> Make(const PlanLimits& limits)
    {
        const int count = Length(limits.actions);
        Opening();
        while (static_cast<int>(m_actions.size()) < count)
            (this->*m_random.Weighted(Steps()).make)();
        m_actions.resize(static_cast<size_t>(count));
        // Now and then the window closes right after a start, while the events arrive.
        if (count > 0 && m_random.Percent(20))
            m_actions.back() = Click(m_random.Percent(50) ? m_buttons.startTemplate : m_buttons.startFeature);
        m_actions.push_back(ActionOf(Verb::Close, m_random.Pick(kWindowEndings)));
        return std::move(m_actions);
    }

private:
    using Step = void (ActionMaker::*)();
    struct WeightedStep
    {
        int weight;
        Step make;
    };

    // Mostly long sessions; a few that close at once.
    int Length(int most)
    {
        if (most <= 0)
            return 0;
        return m_random.Percent(5) ? m_random.Between(0, std::min(3, most))
                                   : m_random.Between(std::max(1, most / 3), most);
    }

    // A reader opened in most plans, the save box turned on in about half of them.
    void Opening()
    {
        const bool save = m_random.Percent(50);
        const bool saveFirst = save && m_random.Percent(50);
        if (saveFirst)
            CheckSave();
        if (m_random.Percent(85))
            Open();
        if (save && !saveFirst)
            CheckSave();
    }

    std::span<const WeightedStep> Steps() const
    {
        using M = ActionMaker;
        static constexpr WeightedStep kSampleSteps[] = {
            {16, &M::Enrol},     {16, &M::Capture},    {12, &M::Compare},  {6, &M::Stop},
            {6, &M::Open},       {4, &M::CloseDevice}, {3, &M::CheckSave}, {4, &M::SensorText},
            {3, &M::SelectLine}, {10, &M::Wait},       {5, &M::AnyButton},
        };
        static constexpr WeightedStep kTestSteps[] = {
            {16, &M::Enrol}, {16, &M::Capture},    {12, &M::Compare},  {6, &M::Stop},
            {6, &M::Open},   {4, &M::CloseDevice}, {3, &M::CheckSave}, {3, &M::SelectLine},
            {10, &M::Wait},  {5, &M::FingerData},  {1, &M::About},     {5, &M::AnyButton},
        };
        if (m_program == Program::Sample)
            return kSampleSteps;
        return kTestSteps;
    }

    static Action Click(int id) { return ActionOf(Verb::Click, id); }
    void Add(Action action) { m_actions.push_back(std::move(action)); }

    void Enrol()
    {
        Add(Click(m_buttons.startTemplate));
        AfterStart();
    }
    void Capture()
    {
        Add(Click(m_buttons.startFeature));
        AfterStart();
    }
    // Time for the swipes, and in TestVemraQuorl the Finger Data dialog the ready event opens.
    void AfterStart()
    {
        if (m_random.Percent(70))
            Add(ActionOf(Verb::Wait, m_random.Between(300, 2000)));
        if (m_program == Program::Test && m_random.Percent(75))
            FingerData();
    }
    void Compare() { Add(Click(m_buttons.compare)); }
    void Stop() { Add(Click(m_random.Percent(50) ? m_buttons.stopTemplate : m_buttons.stopFeature)); }
    void Open()
    {
        if (m_program == Program::Test || m_random.Percent(70))
        {
            if (m_program == Program::Test && m_random.Percent(30))
                SelectLine();
            Add(Click(m_buttons.open));
            return;
        }
        // The sample's other way: a listed reader's component, then a sensor by its number.
        if (m_random.Percent(50))
            SelectLine();
        Add(Click(m_buttons.selectModel));
        if (m_random.Percent(60))
            SensorText();
        Add(Click(m_buttons.openSensor));
    }
    void CloseDevice() { Add(Click(m_buttons.closeDevice)); }
    void CheckSave() { Add(ActionOf(Verb::CheckSave)); }
    void SensorText()
    {
        const std::string text =
            m_random.Percent(60) ? std::string(m_random.Pick(kSensorTexts)) : RandomText(m_random, Alphabet::Unicode);
        Add(ActionOf(Verb::SensorText, text));
    }
    void SelectLine() { Add(ActionOf(Verb::SelectLine, m_random.Pick(kListLines))); }
    // Mostly short: a pause between clicks rather than a wait for the reader.
    void Wait()
    {
        const int ms = m_random.Percent(60)   ? m_random.Between(0, 100)
                       : m_random.Percent(60) ? m_random.Between(100, 500)
                                              : m_random.Between(500, 2000);
        Add(ActionOf(Verb::Wait, ms));
    }
    void FingerData()
    {
        struct EndingRow
        {
            int weight;
            Ending ending;
        };
        static constexpr EndingRow kDialogEndings[] = {
            {40, Ending::Ok}, {20, Ending::CancelButton}, {20, Ending::Escape}, {20, Ending::CloseBox}};
        const Ending ending = m_random.Weighted(kDialogEndings).ending;
        if (m_random.Percent(25))
            Add(FingerDataKept(ending));
        else if (m_random.Percent(10)) // longer than OK accepts
            Add(FingerDataTyped(ending, LongText(m_random, kFingerDataLimit + 1, kFingerDataLimit + 400, true)));
        else if (m_random.Percent(5)) // just what OK accepts, one byte a character
            Add(FingerDataTyped(ending, LongText(m_random, kFingerDataLimit - 10, kFingerDataLimit, false)));
        else
            Add(FingerDataTyped(ending, RandomText(m_random, Alphabet::Cp936)));
    }
    void About() { Add(ActionOf(Verb::About)); }
    void AnyButton() { Add(Click(m_random.Pick(m_buttons.all))); }

    Program m_program;
    Random& m_random;
    const ProgramButtons& m_buttons;
    std::vector<Action> m_actions;
};

} // namespace

std::vector<Action> MakeActions(Program program, Random& random, const PlanLimits& limits)
{
    return ActionMaker(program, random).Make(limits);
}

} // namespace sessions
