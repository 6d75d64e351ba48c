#include "recorder/ScriptRecorder.h"
#include "classlib/Caught.h"
#include "quorlscript/Script.h"

#include <algorithm>
#include <cstdio>

namespace recorder
{

ScriptRecorder::ScriptRecorder(const std::wstring& path, const quorlscript::Journal& journal, bool redacted) noexcept
    : m_journal(journal), m_mark(NowMs())
{
    if (path.empty())
        return;
    m_file.reset(::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                               nullptr));
    if (!m_file)
    {
        Fail("create");
        return;
    }
    Write(redacted ? "# QuorlCtrl session, recorded with images and texts redacted"
                   : "# QuorlCtrl session, recorded with its fingerprint images and texts");
    try
    {
        Write(quorlscript::VersionLine());
    }
    catch (...)
    {
        // Without its version line the recording cannot be replayed: nothing more is written.
        ReportCaught("writing the recording", &m_journal);
        m_failed = true;
    }
}

void ScriptRecorder::Fail(const char* action) noexcept
{
    const DWORD error = ::GetLastError();
    m_failed = true;
    // Without allocating: memory may be what ran out.
    char line[96];
    std::snprintf(line, sizeof line, "RecordingError cannot %s the recording file (error %lu)", action,
                  static_cast<unsigned long>(error));
    m_journal.Write(line);
}

double ScriptRecorder::NowMs() noexcept
{
    LARGE_INTEGER now{}, frequency{};
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

void ScriptRecorder::Write(std::string_view line) noexcept
{
    if (!m_file || m_failed)
        return;
    try
    {
        std::string text(line);
        text += '\n';
        DWORD written = 0;
        if (::WriteFile(m_file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
            written == text.size())
            return;
        Fail("write");
    }
    catch (...)
    {
        ReportCaught("writing the recording", &m_journal);
        // Out of memory: this line is lost.
    }
}

void ScriptRecorder::Add(std::string line)
{
    if (m_callDepth > 0)
        m_deferred.push_back(std::move(line));
    else
        Write(line);
}

bool ScriptRecorder::BeginCall() noexcept
{
    std::lock_guard lock(m_lock);
    ++m_callDepth;
    return m_eventDepth > 0;
}

void ScriptRecorder::EndCall(const quorlscript::ScriptCall* call) noexcept
{
    std::lock_guard lock(m_lock);
    --m_callDepth;
    try
    {
        if (call)
            Add(quorlscript::ScriptLine(*call));
        if (m_callDepth == 0)
        {
            std::vector<std::string> deferred;
            deferred.swap(m_deferred);
            for (const std::string& line : deferred)
                Write(line);
        }
    }
    catch (...)
    {
        ReportCaught("writing the recording", &m_journal);
    }
    if (m_callDepth == 0)
        m_mark = NowMs();
}

bool ScriptRecorder::InEvent() noexcept
{
    std::lock_guard lock(m_lock);
    return m_eventDepth > 0;
}

void ScriptRecorder::Unreturned(const quorlscript::ScriptCall& call) noexcept
{
    std::lock_guard lock(m_lock);
    try
    {
        Add(quorlscript::ScriptLine(call));
    }
    catch (...)
    {
        ReportCaught("writing the recording", &m_journal);
    }
}

void ScriptRecorder::BeginEvent(quorlscript::ScriptEvent* event) noexcept
{
    std::lock_guard lock(m_lock);
    ++m_eventDepth;
    if (!event)
        return;
    // Inside a call the event can only be replayed once that call has returned.
    event->delay = m_callDepth > 0 ? 0 : static_cast<int32_t>(std::max(0.0, NowMs() - m_mark) + 0.5);
    try
    {
        Add(quorlscript::ScriptLine(*event));
    }
    catch (...)
    {
        ReportCaught("writing the recording", &m_journal);
    }
}

void ScriptRecorder::EndEvent() noexcept
{
    std::lock_guard lock(m_lock);
    --m_eventDepth;
    if (m_callDepth == 0)
        m_mark = NowMs();
}

} // namespace recorder
