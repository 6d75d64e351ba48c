#pragma once
// The simulated reader's inputs and outputs for one test program: a scenario file and a
// journal file in a folder of their own, named to the reader through the environment.
// Construct before the reader is first created; the destructor removes the folder.
#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class SimulatedReaderFiles
{
public:
    explicit SimulatedReaderFiles(std::string_view scenario);
    SimulatedReaderFiles(const SimulatedReaderFiles&) = delete;
    SimulatedReaderFiles& operator=(const SimulatedReaderFiles&) = delete;
    ~SimulatedReaderFiles();

    // Every journal line so far (UTF-8, without line ends); empty before the first.
    std::vector<std::string> JournalLines() const;

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_journal;
};

// Dispatches the thread's messages until `done` holds; false when `timeoutMs` passes first.
bool PumpMessagesUntil(const std::function<bool()>& done, DWORD timeoutMs);
