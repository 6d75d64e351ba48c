// The stopwatch against a scripted counter, and once against the system's.
#include "imaging/Stopwatch.h"

#include "classlib/Handle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// The scripted counter: whether it exists, its frequency, and the readings it gives in turn.
BOOL g_hasCounter = TRUE;
// Each call of FakeCounter takes the next entry. One read more than the script holds makes at()
// throw, which fails the case instead of giving a made-up time.
std::vector<LONGLONG> g_readings;
std::size_t g_nextReading = 0;
std::FILE* g_output = nullptr;

BOOL WINAPI FakeFrequency(LARGE_INTEGER* frequency)
{
    // At 1000 ticks a second the readings are milliseconds, so a difference of 250 ticks is 0.25
    // s.
    frequency->QuadPart = g_hasCounter ? 1000 : 0;
    return g_hasCounter;
}

BOOL WINAPI FakeCounter(LARGE_INTEGER* counter)
{
    counter->QuadPart = g_readings.at(g_nextReading++);
    return TRUE;
}

std::FILE* FakeOutput()
{
    return g_output;
}

const CounterSource kFakeSource{&FakeFrequency, &FakeCounter, &FakeOutput};

class StopwatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A temporary file that vanishes when closed; m_output owns it and g_output only borrows
        // the pointer.
        m_output.reset(std::tmpfile());
        ASSERT_TRUE(m_output);
        g_output = m_output.get();
        g_nextReading = 0;
    }

    std::string Printed()
    {
        // A stream open for both writing and reading needs a flush or a reposition between the
        // two.
        std::fflush(g_output);
        std::rewind(g_output);
        std::string text;
        // Kept as an int, since a char could not tell the byte 0xFF from EOF.
        for (int c; (c = std::fgetc(g_output)) != EOF;)
            text += static_cast<char>(c);
        return text;
    }

    UniqueFile m_output;
};
} // namespace

TEST_F(StopwatchTest, WithoutACounterNothingIsReadOrPrinted)
{
    g_hasCounter = FALSE;
    g_readings = {};
    CStopwatch watch(kFakeSource);
    EXPECT_FALSE(watch.m_bAvailable);
    EXPECT_FALSE(watch.Start());
    EXPECT_EQ(watch.GetElapsedSeconds(), 0.0L);
    EXPECT_EQ(g_nextReading, 0u) << "the counter was read";
    EXPECT_EQ(Printed(), "");
}

TEST_F(StopwatchTest, EveryReadingMeasuresFromTheOneStartAndIsPrinted)
{
    g_hasCounter = TRUE;
    // Start takes 5000; the rest give 250, 1000 and 1000 ticks since then. Had a reading moved the
    // start, the second result would be 0.75 and the third 0.
    g_readings = {5000, 5250, 6000, 6000};
    CStopwatch watch(kFakeSource);
    EXPECT_EQ(g_nextReading, 0u) << "the constructor read the counter";
    EXPECT_EQ(watch.m_frequency, 1000);
    ASSERT_TRUE(watch.Start());
    EXPECT_EQ(watch.m_start, 5000);
    EXPECT_EQ(watch.GetElapsedSeconds(), 0.25L);
    EXPECT_EQ(watch.GetElapsedSeconds(), 1.0L);
    EXPECT_EQ(watch.GetElapsedSeconds(), 1.0L);
    EXPECT_EQ(Printed(), "0.250000\n1.000000\n1.000000\n");
}

TEST_F(StopwatchTest, ExtendedPrecisionResultOfAnUnevenQuotient)
{
    g_hasCounter = TRUE;
    g_readings = {0, 1};
    CStopwatch watch(kFakeSource);
    // Replaces the 1000 read by the constructor, so one tick is a third of a second, which no
    // binary type holds exactly. Where long double is wider than double, a quotient rounded to
    // double on the way would fail the comparison.
    watch.m_frequency = 3;
    ASSERT_TRUE(watch.Start());
    EXPECT_EQ(watch.GetElapsedSeconds(), 1.0L / 3.0L);
    EXPECT_EQ(Printed(), "0.333333\n");
}

TEST(SystemStopwatchTest, ReadingsGoForwardOnTheSystemCounter)
{
    CStopwatch watch;
    ASSERT_TRUE(watch.m_bAvailable);
    EXPECT_GT(watch.m_frequency, 0);
    ASSERT_TRUE(watch.Start());
    ::testing::internal::CaptureStdout();
    const long double first = watch.GetElapsedSeconds();
    ::Sleep(20);
    const long double second = watch.GetElapsedSeconds();
    std::fflush(stdout);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_GE(first, 0.0L);
    // Allows 5 ms less than the 20 ms asked for, because Sleep works in timer ticks and can return
    // a little early.
    EXPECT_GE(second, first + 0.015L);
    EXPECT_LT(second, 5.0L);
    // One "%f\n" line per reading, each the value returned to six decimals.
    char* rest = nullptr;
    // strtod stops at the first character that is not part of the number, so rest must point at
    // the line's end and the second number starts one past it.
    const double printedFirst = std::strtod(printed.c_str(), &rest);
    ASSERT_EQ(*rest, '\n') << printed;
    const double printedSecond = std::strtod(rest + 1, &rest);
    EXPECT_EQ(std::string(rest), "\n") << printed;
    EXPECT_NEAR(printedFirst, double(first), 1e-6);
    EXPECT_NEAR(printedSecond, double(second), 1e-6);
}
