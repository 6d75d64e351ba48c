#pragma once
// The comparison of a kept template with a kept feature, as a main dialog's compare button
// runs and reports it.
#include <utility>

#include "VemraQuorl.h"
#include "classlib/Bstr.h"
#include "imaging/Stopwatch.h"
#include "readerdialog/LogText.h"
#include "readerdialog/MatchThreshold.h"

struct MatchReading
{
    short score = 0; // stays 0 when the component does not write it
    double milliseconds = 0.0;
};

// Compares the template and the feature that `makeStrings()` gives as a pair of COM strings
// (template first). The time covers making the strings and the comparison; the stopwatch
// also prints its reading. The strings are freed after the reading.
template <class MakeStrings> MatchReading TimedMatch(IQuorlCtrl& ctrl, MakeStrings&& makeStrings)
{
    MatchReading reading;
    CStopwatch stopwatch;
    stopwatch.Start();
    const std::pair<CComBSTR, CComBSTR> texts = makeStrings();
    ctrl.MatchTemplate(texts.first, texts.second, &reading.score);
    reading.milliseconds = static_cast<double>(stopwatch.GetElapsedSeconds() * 1000.0L);
    return reading;
}

namespace readerdialog
{
template <class Char>
inline constexpr auto kMatchedChars =
    AsciiLiteral<Char>("Verify successfully!!!Score:%d,\r\ntime Spend:%0.3f millisecond.\r\n ");
template <class Char>
inline constexpr auto kNotMatchedChars =
    AsciiLiteral<Char>("Verify failure!!!error code:%d,\r\ntime Spend:%0.3f millisecond.\r\n ");
} // namespace readerdialog

// Formats the result line of `reading`: the score and the milliseconds, as a match or not.
template <class Char> void FormatMatchResult(CStringT<Char>& line, const MatchReading& reading)
{
    const Char* format = reading.score > kMatchThreshold ? readerdialog::kMatchedChars<Char>.data()
                                                         : readerdialog::kNotMatchedChars<Char>.data();
    line.Format(format, reading.score, reading.milliseconds);
}

// The comparison block of a compare button: the separator, the result line of comparing the
// strings `makeStrings()` gives (formatted in `line`), the separator; `append` appends a
// text to the log.
template <class Char, class MakeStrings, class Append>
void LogComparison(IQuorlCtrl& ctrl, MakeStrings&& makeStrings, CStringT<Char>& line, Append&& append)
{
    append(kSeparator<Char>);
    FormatMatchResult(line, TimedMatch(ctrl, makeStrings));
    append(line);
    append(kSeparator<Char>);
}
