/*
 * Each test process gets a temporary folder named after its process id, and the scenario and
 * journal paths in it reach the reader through two environment variables. JournalLines rereads the
 * whole journal on every call. PumpMessagesUntil keeps the calling thread dispatching while it
 * waits, so work delivered through its message queue can make the condition true.
 */
#include "tests/component/SimulatedReader.h"

#include <fstream>
#include <stdexcept>

SimulatedReaderFiles::SimulatedReaderFiles(std::string_view scenario)
    : m_folder(std::filesystem::temp_directory_path() / ("quorl-contract-" + std::to_string(::GetCurrentProcessId())))
{
    std::filesystem::create_directories(m_folder);
    const auto scenarioPath = m_folder / "scenario.txt";
    m_journal = m_folder / "journal.txt";
    // A later process can get the same id, so a journal left in the folder must not be read as
    // this run's.
    std::filesystem::remove(m_journal);
    std::ofstream(scenarioPath, std::ios::binary).write(scenario.data(), static_cast<std::streamsize>(scenario.size()));
    if (!::SetEnvironmentVariableW(L"QUORL_SIM_SCENARIO", scenarioPath.c_str()) ||
        !::SetEnvironmentVariableW(L"QUORL_SIM_JOURNAL", m_journal.c_str()))
        throw std::runtime_error("cannot name the simulated reader's files");
}

SimulatedReaderFiles::~SimulatedReaderFiles()
{
    ::SetEnvironmentVariableW(L"QUORL_SIM_SCENARIO", nullptr);
    ::SetEnvironmentVariableW(L"QUORL_SIM_JOURNAL", nullptr);
    // With an error_code a failed removal does not throw out of the destructor, which would
    // terminate the program.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

std::vector<std::string> SimulatedReaderFiles::JournalLines() const
{
    std::vector<std::string> lines;
    std::ifstream journal(m_journal, std::ios::binary);
    for (std::string line; std::getline(journal, line);)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool PumpMessagesUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    const ULONGLONG end = ::GetTickCount64() + timeoutMs;
    while (!done())
    {
        const ULONGLONG now = ::GetTickCount64();
        // Must come before the unsigned subtraction below, which would wrap to a huge wait once
        // now is past end.
        if (now >= end)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return true;
}
