// Lifetimes around the recorder: the real object holds the recorder's relay, so the
// program's last release must undo that; releases inside events must be survived.
#include "RecorderFixture.h"
#include "comserver/ModuleLock.h"

TEST_F(RecorderTest, TheLastReleaseDisconnectsFromAndReleasesTheRealObject)
{
    WrapConnected();
    EXPECT_TRUE(comserver::ModuleInUse());
    rec.Release(); // the program never unadvised: the recorder must still let go
    EXPECT_EQ(LinesAfter(JournalLines(), "Created"), (std::vector<std::string>{"Advise", "Unadvise", "Destroyed"}));
    EXPECT_EQ(RecorderJournal().back(), "Destroyed");
    EXPECT_EQ(sink.m_refs, 1u);
    EXPECT_FALSE(comserver::ModuleInUse());
    EXPECT_EQ(SimReaderCanUnloadNow(), S_OK);
}

TEST_F(RecorderTest, AProgramMayReleaseTheRecorderInsideAnEvent)
{
    UseScenario("ready_delay 0\nswipe feature delay=0\nswipe feature delay=0\n");
    WrapConnected();
    short result = -1;
    ASSERT_EQ(rec->StartGetFeature(&result), S_OK);
    sink.onEvent = [&] { rec.Release(); };
    ASSERT_TRUE(PumpUntil([&] { return !sink.events.empty(); }));
    PumpFor(300);
    EXPECT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(JournalLines().back(), "Destroyed");
    EXPECT_FALSE(comserver::ModuleInUse());
}

TEST_F(RecorderTest, ASinkMayDisconnectInsideAnEventWithoutDisturbingTheOthers)
{
    UseScenario("ready_delay 0\nswipe feature delay=0\n");
    WrapConnected();
    EventRecorder second;
    CComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
    ConnectToRecorder(second, point, cookie);
    second.onEvent = [&] { point->Unadvise(cookie); };
    short result = -1;
    ASSERT_EQ(rec->StartGetFeature(&result), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return sink.events.size() >= 2; }));
    EXPECT_EQ(second.events.size(), 1u);
}
