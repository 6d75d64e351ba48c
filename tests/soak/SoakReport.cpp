#include "tests/soak/SoakReport.h"

#include "tests/harness/HarnessError.h"
#include "tests/harness/Text.h"

#include <algorithm>
#include <cstdio>

namespace soak
{

namespace
{

constexpr double kWarmUpShare = 0.2; // the first fifth of a soak is left out of its growth

// Private bytes gained per 1,000 swipes (least squares over `rows`), in KB.
double GrowthPerThousandSwipesKb(const std::vector<SoakRow>& rows)
{
    // Sums for the slope of a straight line through the points (swipes, KB). For 0, 1000 and 2000
    // swipes at 100, 110 and 120 KB: spread is 3 * 5,000,000 - 3000 * 3000 = 6,000,000, the
    // numerator 3 * 350,000 - 3000 * 330 = 60,000, the slope 0.01, and so the result 10 KB per
    // 1,000 swipes.
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const SoakRow& row : rows)
    {
        // Converted before the division, so growth of less than a KB still counts here, while the
        // printed figures are cut to whole KB.
        const double x = static_cast<double>(row.swipes), y = static_cast<double>(row.figures.privateBytes) / 1024;
        n += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double spread = n * sxx - sx * sx;
    // The spread is 0 when every row has the same swipe count; no slope exists then, and 0 avoids
    // the division.
    return spread > 0 ? 1000 * (n * sxy - sx * sy) / spread : 0;
}

// "first / last (max)" of one figure over the rows.
template <class Figure> std::string Course(const std::vector<SoakRow>& rows, Figure figure)
{
    unsigned long long most = 0;
    for (const SoakRow& row : rows)
        most = std::max<unsigned long long>(most, figure(row));
    return std::to_string(figure(rows.front())) + " -> " + std::to_string(figure(rows.back())) + " (max " +
           std::to_string(most) + ")";
}

} // namespace

SoakReport::SoakReport(std::string_view program, const std::string& csvPath) : m_program(program)
{
    m_csv.reset(::_wfopen(harness::WindowsPath(csvPath).c_str(), L"w"));
    if (!m_csv)
        throw harness::HarnessError("cannot write " + csvPath);
    std::fputs("seconds,swipes,enrolments,comparisons,private_kb,handles,gdi_objects,user_objects,windows,log_chars,"
               "journal_bytes\n",
               m_csv.get());
    std::printf("%s: %8s %8s %7s %8s %11s %8s %5s %5s %7s %10s %11s\n", m_program.c_str(), "minutes", "swipes",
                "enrols", "compares", "private KB", "handles", "GDI", "USER", "windows", "log chars", "journal KB");
    std::fflush(stdout);
}

void SoakReport::Add(const SoakRow& row)
{
    m_rows.push_back(row);
    const ProcessFigures& f = row.figures;
    std::fprintf(m_csv.get(), "%.1f,%lld,%lld,%lld,%zu,%lu,%lu,%lu,%lu,%lld,%llu\n", row.seconds, row.swipes,
                 row.enrolments, row.comparisons, f.privateBytes / 1024, f.handles, f.gdiObjects, f.userObjects,
                 f.windows, row.logChars, row.journalBytes);
    // Flushed after each row, so the samples so far are in the file even if the soak ends
    // abruptly.
    std::fflush(m_csv.get());
    std::printf("%s: %8.1f %8lld %7lld %8lld %11zu %8lu %5lu %5lu %7lu %10lld %11llu\n", m_program.c_str(),
                row.seconds / 60, row.swipes, row.enrolments, row.comparisons, f.privateBytes / 1024, f.handles,
                f.gdiObjects, f.userObjects, f.windows, row.logChars, row.journalBytes / 1024);
    std::fflush(stdout);
}

void SoakReport::PrintSummary(std::string_view verdict) const
{
    const char* program = m_program.c_str();
    if (m_rows.empty())
    {
        std::printf("%s summary: no sample taken; %.*s\n", program, static_cast<int>(verdict.size()), verdict.data());
        return;
    }
    const SoakRow& last = m_rows.back();
    const double minutes = last.seconds / 60;
    std::printf("%s summary: %.1f min, %lld swipes (%.0f a minute), %lld enrolments, %lld comparisons\n", program,
                minutes, last.swipes, minutes > 0 ? static_cast<double>(last.swipes) / minutes : 0.0, last.enrolments,
                last.comparisons);
    std::printf("%s summary: private KB %s\n", program,
                Course(m_rows, [](const SoakRow& r) { return r.figures.privateBytes / 1024; }).c_str());
    // After the warm-up: the samples from the first fifth of the soak's time on.
    std::vector<SoakRow> settled;
    std::copy_if(m_rows.begin(), m_rows.end(), std::back_inserter(settled),
                 [&](const SoakRow& r) { return r.seconds >= kWarmUpShare * last.seconds; });
    if (settled.size() >= 2)
        std::printf(
            "%s summary: private bytes after the warm-up (from %.1f min, %lld swipes): %+.1f KB per 1,000 swipes\n",
            program, settled.front().seconds / 60, settled.front().swipes, GrowthPerThousandSwipesKb(settled));
    else
        std::printf("%s summary: too few samples after the warm-up for a growth figure\n", program);
    std::printf("%s summary: handles %s; windows %s; GDI objects %s; USER objects %s\n", program,
                Course(m_rows, [](const SoakRow& r) { return r.figures.handles; }).c_str(),
                Course(m_rows, [](const SoakRow& r) { return r.figures.windows; }).c_str(),
                Course(m_rows, [](const SoakRow& r) { return r.figures.gdiObjects; }).c_str(),
                Course(m_rows, [](const SoakRow& r) { return r.figures.userObjects; }).c_str());
    std::printf("%s summary: log chars %s; journal KB %s\n", program,
                Course(m_rows, [](const SoakRow& r) { return r.logChars; }).c_str(),
                Course(m_rows, [](const SoakRow& r) { return r.journalBytes / 1024; }).c_str());
    std::printf("%s summary: %.*s\n", program, static_cast<int>(verdict.size()), verdict.data());
    std::fflush(stdout);
}

} // namespace soak
