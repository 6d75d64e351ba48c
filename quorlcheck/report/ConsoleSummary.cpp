#include "quorlcheck/report/ConsoleSummary.h"

#include "quorlcheck/report/Utf8Text.h"
#include "quorlcheck/report/Verdicts.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace quorlcheck
{

namespace
{

constexpr std::size_t kGap = 2; // spaces between the columns

// Characters of clean UTF-8 text (continuation bytes do not start one).
std::size_t CharacterCount(std::string_view text) noexcept
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string PaddedTo(std::string text, std::size_t width)
{
    const std::size_t length = CharacterCount(text);
    text.append(length < width ? width - length : 0, ' ') += std::string(kGap, ' ');
    return text;
}

// A text that must stay on its line, with its line breaks and tabs as spaces.
std::string OneLine(std::string_view text)
{
    std::string line = CleanText(text);
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n' || c == '\t'; }, ' ');
    return line;
}

// The message's lines, each indented to the id column. CR LF, CR and LF all break a line;
// tabs become spaces so that the indentation holds.
void AppendMessage(std::string& out, std::string_view message, std::size_t indent)
{
    std::string text = CleanText(message);
    std::replace(text.begin(), text.end(), '\t', ' ');
    std::size_t at = 0;
    while (at <= text.size())
    {
        const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
        out.append(indent, ' ').append(text, at, end - at) += '\n';
        at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

} // namespace

std::string ConsoleSummary(const CheckReport& report)
{
    std::size_t wordWidth = 0, idWidth = 0;
    for (const StepResult& step : report.steps)
    {
        wordWidth = std::max(wordWidth, WordsOf(step.verdict).word.size());
        idWidth = std::max(idWidth, CharacterCount(OneLine(step.id)));
    }
    const std::size_t indent = wordWidth + kGap;

    std::string out = OneLine(report.tool) + " checked " + OneLine(report.component) + ", " + OneLine(report.mode) +
                      ", started " + OneLine(report.started) + '\n';
    for (const StepResult& step : report.steps)
    {
        out += PaddedTo(std::string(WordsOf(step.verdict).word), wordWidth);
        out += PaddedTo(OneLine(step.id), idWidth) + OneLine(step.title) + '\n';
        if (step.verdict == Verdict::Pass && step.message.empty())
            continue;
        AppendMessage(out, step.message.empty() ? std::string_view("(no message given)") : step.message, indent);
    }
    return out + TotalsLine(report) + '\n' + ExitCodeLine(report) + '\n';
}

} // namespace quorlcheck
