#include "RecorderFixture.h"
#include "TextLines.h"
#include "classlib/Handle.h"

#include <algorithm>

void RecorderTest::SetUp()
{
    SimReaderTest::SetUp();
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring base = std::wstring(temp) + L"recorder-test-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                              std::to_wstring(::GetTickCount());
    m_options.scriptPath = base + L".scenario";
    m_options.journalPath = base + L".journal";
}

void RecorderTest::TearDown()
{
    rec.Release();
    SimReaderTest::TearDown();
    ::DeleteFileW(m_options.scriptPath.c_str());
    ::DeleteFileW(m_options.journalPath.c_str());
}

void RecorderTest::Wrap(bool redact, uint64_t key)
{
    ASSERT_EQ(Create(), S_OK);
    m_options.redact = redact;
    m_options.redactionKey = key;
    ASSERT_EQ(recorder::Recorder::Create(ctrl, m_options, IID_IQuorlCtrl, reinterpret_cast<void**>(&rec)), S_OK);
    // Only the recorder holds the real object now, as in a program.
    ctrl.Release();
}

void RecorderTest::WrapConnected(bool redact)
{
    Wrap(redact);
    CComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
    ConnectToRecorder(sink, point, cookie);
}

void RecorderTest::ConnectToRecorder(IDispatch& other, CComPtr<IConnectionPoint>& point, DWORD& cookie)
{
    CComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(rec.QueryInterface(&container), S_OK);
    ASSERT_EQ(container->FindConnectionPoint(DIID__IQuorlCtrlEvents, &point), S_OK);
    ASSERT_EQ(point->Advise(&other, &cookie), S_OK);
}

std::string RecorderTest::ScriptText() const
{
    std::string text;
    for (const std::string& line : ScriptLines())
        text += line + "\n";
    return text;
}

std::vector<std::string> FileLines(const std::wstring& path)
{
    UniqueFileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return {};
    LARGE_INTEGER size{};
    ::GetFileSizeEx(file.get(), &size);
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    ::ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    bytes.resize(read);
    return recorder_test::TextLines(bytes);
}

std::vector<std::string> LinesAfter(const std::vector<std::string>& lines, const std::string& first)
{
    if (first.empty())
        return lines;
    auto it = std::find(lines.begin(), lines.end(), first);
    return it == lines.end() ? std::vector<std::string>() : std::vector<std::string>(it + 1, lines.end());
}

std::vector<std::string> LinesStarting(const std::vector<std::string>& lines, const std::string& prefix)
{
    std::vector<std::string> found;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                 [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    return found;
}
