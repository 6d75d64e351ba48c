#include "SimReaderFixture.h"
#include "classlib/Handle.h"

#include <windows.h>

#include <algorithm>
#include <iterator>

namespace
{

// Tells a death test's child the folder of the test that started it.
constexpr wchar_t kParentFolder[] = L"QUORL_SIM_TEST_PARENT_FOLDER";

// The first call returns the size with the terminator, the second the length without it: a value
// of 4 characters gives 5, then 4. An unset variable gives 0 and so an empty string.
std::wstring EnvironmentValue(const wchar_t* name)
{
    std::wstring value(::GetEnvironmentVariableW(name, nullptr, 0), L'\0');
    value.resize(::GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size())));
    return value;
}

} // namespace

// The DLL sits in the build tree at simreader\simreader.dll, two folders above this test.
HMODULE SimReaderModule()
{
    static HMODULE module = [] {
        std::wstring path(MAX_PATH, L'\0');
        path.resize(::GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
        for (int up = 0; up < 3; ++up)
            path.resize(path.find_last_of(L"\\/"));
        return ::LoadLibraryW((path + L"\\simreader\\simreader.dll").c_str());
    }();
    return module;
}

namespace
{

template <class F> F* Export(const char* name)
{
    return reinterpret_cast<F*>(reinterpret_cast<void*>(::GetProcAddress(SimReaderModule(), name)));
}

void WriteBytes(const std::wstring& path, std::string_view bytes)
{
    UniqueFileHandle file(
        ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file);
    DWORD written = 0;
    ASSERT_TRUE(::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
}

} // namespace

HRESULT SimReaderCanUnloadNow()
{
    auto canUnload = Export<HRESULT WINAPI()>("DllCanUnloadNow");
    return canUnload ? canUnload() : E_FAIL;
}

std::string Narrow(std::wstring_view text)
{
    std::string out(
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr),
        '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                          static_cast<int>(out.size()), nullptr, nullptr);
    return out;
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

void SimReaderTest::SetUp()
{
    ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    ASSERT_NE(SimReaderModule(), nullptr);
    m_dir = EnvironmentValue(kParentFolder);
    if (m_dir.empty())
    {
        wchar_t temp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, temp);
        m_dir = std::wstring(temp) + L"simreader-test-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                std::to_wstring(::GetTickCount());
        ASSERT_TRUE(::CreateDirectoryW(m_dir.c_str(), nullptr));
    }
    m_scenarioPath = m_dir + L"\\scenario.txt";
    m_journalPath = m_dir + L"\\journal.txt";
    ::SetEnvironmentVariableW(L"QUORL_SIM_JOURNAL", m_journalPath.c_str());
    ::SetEnvironmentVariableW(L"QUORL_SIM_SCENARIO", nullptr);
}

void SimReaderTest::TearDown()
{
    // Released here because the member's own destructor would run after CoUninitialize, and after
    // sink, declared later, is already destroyed.
    ctrl.Release();
    PumpFor(0);
    ::SetEnvironmentVariableW(L"QUORL_SIM_JOURNAL", nullptr);
    ::SetEnvironmentVariableW(L"QUORL_SIM_SCENARIO", nullptr);
    ::DeleteFileW(m_scenarioPath.c_str());
    ::DeleteFileW(m_journalPath.c_str());
    ::RemoveDirectoryW(m_dir.c_str());
    ::CoUninitialize();
}

void SimReaderTest::UseScenario(std::string_view text)
{
    WriteBytes(m_scenarioPath, text);
    ::SetEnvironmentVariableW(L"QUORL_SIM_SCENARIO", m_scenarioPath.c_str());
}

HRESULT SimReaderTest::Create()
{
    auto getClassObject = Export<HRESULT WINAPI(REFCLSID, REFIID, void**)>("DllGetClassObject");
    if (!getClassObject)
        return E_FAIL;
    CComPtr<IClassFactory> factory;
    HRESULT hr = getClassObject(CLSID_QuorlCtrl, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(hr))
        return hr;
    return factory->CreateInstance(nullptr, IID_IQuorlCtrl, reinterpret_cast<void**>(&ctrl));
}

HRESULT SimReaderTest::Connect(IDispatch* eventSink, DWORD& cookie)
{
    // Each step runs only if the one before succeeded, so the first failure is what the caller
    // gets; cookie is meaningful only on success.
    CComPtr<IConnectionPointContainer> container;
    HRESULT hr = ctrl.QueryInterface(&container);
    CComPtr<IConnectionPoint> point;
    if (SUCCEEDED(hr))
        hr = container->FindConnectionPoint(DIID__IQuorlCtrlEvents, &point);
    if (SUCCEEDED(hr))
        hr = point->Advise(eventSink, &cookie);
    return hr;
}

void SimReaderTest::CreateConnected()
{
    // A failed assertion leaves this function at once, so Connect never runs on a null ctrl.
    ASSERT_EQ(Create(), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(Connect(&sink, cookie), S_OK);
}

std::vector<std::string> SimReaderTest::JournalLines() const
{
    std::vector<std::string> lines;
    UniqueFileHandle file(::CreateFileW(m_journalPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return lines;
    std::string bytes(::GetFileSize(file.get(), nullptr), '\0');
    DWORD read = 0;
    ::ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    bytes.resize(read);
    for (size_t start = 0; start < bytes.size();)
    {
        const size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
        {
            lines.push_back(bytes.substr(start) + "<no line end>");
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool SimReaderTest::PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    while (!done())
    {
        if (::GetTickCount() - start > timeoutMs)
            return false;
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return true;
}

DWORD SimReaderTest::ExitCodeInChild(const std::function<void()>& body)
{
    DWORD code = STILL_ACTIVE;
    ::SetEnvironmentVariableW(kParentFolder, m_dir.c_str());
    // Every exit passes here; the caller judges the code.
    EXPECT_EXIT(
        body(),
        [&](int status) {
            code = static_cast<DWORD>(status);
            return true;
        },
        "");
    ::SetEnvironmentVariableW(kParentFolder, nullptr);
    return code;
}

void SimReaderTest::PumpFor(DWORD ms)
{
    const DWORD start = ::GetTickCount();
    // The timeout lies well past the wait, so the condition ends the loop: for 200 ms it turns
    // true at 200, against a timeout of 1200.
    PumpUntil([&] { return ::GetTickCount() - start >= ms; }, ms + 1000);
}
